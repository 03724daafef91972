#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace varnholt::cp950 {

// Text in the Traditional Chinese double-byte code page (Big5 as extended by CP950), the
// code page of every file exchanged with other installations.

// The exact bytes, or nothing when a character has no CP950 form.
std::optional<QByteArray> encode(const QString& text);

// The bytes with "?" standing for each character that has no CP950 form;
// `replaced` (when given) tells whether that happened.
QByteArray encodeLossy(const QString& text, bool* replaced = nullptr);

// The text of CP950 bytes; a byte that starts no valid character gives U+FFFD.
QString decode(const QByteArray& bytes);

// The longest front part of `bytes` of at most `width` bytes that does not split a
// double-byte character.
QByteArray cut(const QByteArray& bytes, qsizetype width);

// Whether `byte` opens a double-byte character.
inline bool isLeadByte(unsigned char byte) {
  return byte >= 0x81 && byte <= 0xFE;
}

}  // namespace varnholt::cp950
