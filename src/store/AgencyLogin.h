#pragma once

#include <QString>

namespace varnholt {

class Session;

// The password check of the login window, without the window.
class AgencyLogin {
 public:
  explicit AgencyLogin(Session& session) : session_(session) {}

  // Whether `typed` is the working agency's password. After a right answer a password kept in
  // clear in WHO is replaced by its hash (the session follows). Raises Failure when the hash
  // cannot be made or stored.
  bool logIn(const QString& typed);

 private:
  Session& session_;
};

}  // namespace varnholt
