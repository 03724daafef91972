#pragma once

#include <QChar>
#include <QString>
#include <optional>

namespace varnholt {

// The typing rules of an amount box of the entry form. A box holds a signed whole amount
// written with thousands separators; an amount box shows at most 15 characters
// ("###,###,###,##0": 12 digits, 11 with a minus sign), the total box 17
// ("#,###,###,###,##0": 13 digits, 12 with a minus sign).
namespace amount_entry {

inline constexpr int kAmountBoxLength = 15;
inline constexpr int kTotalBoxLength = 17;

// The characters a box takes from the keyboard: the digits and "-".
bool isAccepted(QChar c);
// What is left of typed text once every other character is discarded.
QString keptCharacters(const QString& typed);

// Backspace removes the last character, wherever the caret stands.
QString withoutLastCharacter(const QString& text);

// The text of a box after a change: a number (an optional leading "-", then digits, separators
// anywhere) is rewritten with its digits grouped in threes; anything else, such as a lone "-"
// or a misplaced minus sign, stays as typed. An empty text becomes "0".
QString formatted(const QString& text);

// Whether a formatted text is too long for its box.
bool tooLong(const QString& formattedText, bool totalBox);

// The check when the focus leaves a box: at most one "-", and only in front of something.
bool signAccepted(const QString& text);

// The amount a box holds (separators allowed); nothing when the text is not a number.
std::optional<double> value(const QString& text);

}  // namespace amount_entry
}  // namespace varnholt
