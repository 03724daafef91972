#pragma once

#include <QString>
#include <optional>

namespace varnholt {

// The submission e-mail addresses of the working agency data window: one or more addresses
// separated by ";".
namespace emailaddresses {

// Removes every space and ideographic space, collapses ";;" and ".." to one, and drops the
// trailing ";" characters, then the trailing "." characters.
QString clean(QString text);

// The first address that fails the check, numbered from 1, and whether the failure is sounded
// with the alert (a failure of the address's shape is; a character outside the allowed ones is
// not).
struct BadAddress {
  int number;
  bool alert;
};

// Checks a cleaned text address by address; an empty text holds no address and passes. An
// address fails when the domain after the "@" has more than three dots, when no dot follows the
// "@" (or one follows it at once), when it holds a second "@", when it is four characters or
// shorter, or when the "@" is missing or first; and when a character is not allowed where it
// stands: letters, digits, ".", "-" and "_" before the "@"; letters, digits, "." and "-" up to
// the first dot after it; letters, digits and "." behind that dot.
std::optional<BadAddress> check(const QString& cleaned);

// The message of a failing address: its number, then the rules of a valid address.
QString failureMessage(int number);

}  // namespace emailaddresses
}  // namespace varnholt
