#pragma once

#include <QString>

namespace varnholt {

// The agency password as WHO.U_PASSWORD keeps it: a one-way hash (libsodium's
// crypto_pwhash_str, interactive limits), never the password itself. The empty password stays
// possible: it is stored as an empty (or NULL) column and matched only by an empty answer.
// A database set up elsewhere (or by a consolidating agency for its subordinate) may still hold
// the password in clear; such a text is compared as it is, and replaced at the next login.
class PasswordHash {
 public:
  // The stored form of `password`: the empty text for the empty password, else its hash.
  static QString hash(const QString& password);

  // Whether `typed` is the password whose stored form is `stored`. An empty `stored` is the
  // empty password; a stored text that is not a hash is a password in clear, matched exactly
  // (letter case counts).
  static bool matches(const QString& stored, const QString& typed);

  // Whether a stored text has the form of our hashes (a password in clear never has: it is at
  // most five characters).
  static bool isHash(const QString& stored);
};

}  // namespace varnholt
