#pragma once

#include <QString>
#include <optional>

#include "common/Failure.h"

namespace varnholt {

class Session;

// The working agency's own data as the working agency data window edits it: its name,
// password, submission e-mail addresses, contact person and telephone (the code never changes).
class WorkingAgencyData {
 public:
  enum class Box { Name, Password, PasswordAgain, Email, ContactName, ContactTel };

  struct Texts {
    QString name;
    QString password;
    QString passwordAgain;
    QString email;
    QString contactName;
    QString contactTel;
    // False while the password boxes still hold the placeholder for the stored password.
    bool passwordTyped = false;
  };

  struct Refusal {
    QString message;
    Box focus;
  };

  explicit WorkingAgencyData(Session& session) : session_(session) {}

  // What "儲存" refuses, in its order: an empty name, unequal passwords, an empty e-mail text, an
  // empty contact person or telephone; then texts that WHO.TXT and UNIT.TXT cannot carry.
  static std::optional<Refusal> confirming(const Texts& texts);

  // Stores the texts in one transaction: WHO (a typed password as its hash; the placeholder
  // keeps the stored one), and for a consolidating agency the name of its own UNIT row (and then
  // UNIT.TXT). The session takes the stored values. Raises Failure when the database fails
  // (nothing changed); returns the failure of rewriting WHO.TXT or UNIT.TXT, which comes after
  // the commit.
  std::optional<Failure> save(const Texts& texts);

 private:
  Session& session_;
};

}  // namespace varnholt
