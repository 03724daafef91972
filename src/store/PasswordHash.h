#pragma once

#include <QString>

namespace varnholt {

// The agency password as WHO.U_PASSWORD keeps it: a one-way hash (libsodium's
// crypto_pwhash_str, interactive limits), never the password itself. The empty password stays
// possible: it is stored as an empty (or NULL) column and matched only by an empty answer.
class PasswordHash {
 public:
  // The stored form of `password`: the empty text for the empty password, else its hash.
  static QString hash(const QString& password);

  // Whether `typed` is the password whose stored form is `stored`. An empty `stored` is the
  // empty password; a stored text that is not a hash of ours matches nothing.
  static bool matches(const QString& stored, const QString& typed);
};

}  // namespace varnholt
