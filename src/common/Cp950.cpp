/*
 * Converts between QString and CP950 bytes through iconv, using one converter per direction and
 * per thread, opened on first use by toCp950 and fromCp950. encode and encodeLossy turn text into
 * UTF-8 and then into CP950, taking a shortcut for pure ASCII; decode turns CP950 into UTF-8 and
 * then into a QString. Both hand convert a callback that appends a substitute at each invalid
 * sequence and says how many bytes to skip, so conversion goes on past bad input. cut walks the
 * bytes by lead bytes so that it never splits a pair.
 */
#include "common/Cp950.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace varnholt::cp950 {

namespace {

// One converter per direction and thread, opened on first use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error("iconv cannot convert between CP950 and UTF-8");
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`; `onInvalid` is called with the remaining input at each invalid
  // sequence and returns how many input bytes to skip while appending a substitute.
  template <typename OnInvalid>
  QByteArray convert(const QByteArray& in, OnInvalid onInvalid) {
    // Resets the converter's shift state, so an earlier call on this thread's converter leaves
    // nothing behind.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    QByteArray out;
    out.reserve(in.size() * 2 + 8);
    char* inPtr = const_cast<char*>(in.constData());
    size_t inLeft = static_cast<size_t>(in.size());
    char buffer[4096];
    while (inLeft > 0) {
      char* outPtr = buffer;
      size_t outLeft = sizeof buffer;
      const size_t rc = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
      if (rc != static_cast<size_t>(-1)) break;
      // E2BIG only means the 4096-byte buffer filled; its bytes are already appended, so the loop
      // goes round again with an empty buffer. Any other error is given to onInvalid.
      if (errno == E2BIG) continue;
      // The min keeps a callback's skip from running past the end of the input.
      const size_t skip = std::min(inLeft, onInvalid(inPtr, inLeft, out));
      inPtr += skip;
      inLeft -= skip;
    }
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    // The flushing call writes any output still pending in the converter.
    iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
    return out;
  }

 private:
  iconv_t cd_;
};

Converter& toCp950() {
  thread_local Converter converter("CP950", "UTF-8");
  return converter;
}

Converter& fromCp950() {
  thread_local Converter converter("UTF-8", "CP950");
  return converter;
}

// The byte count of a UTF-8 sequence from its lead byte, for example 0xE4 gives 3. A continuation
// byte or an invalid lead counts as 1, so a skip always moves forward.
size_t utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

std::optional<QByteArray> encode(const QString& text) {
  bool replaced = false;
  QByteArray bytes = encodeLossy(text, &replaced);
  if (replaced) return std::nullopt;
  return bytes;
}

QByteArray encodeLossy(const QString& text, bool* replaced) {
  // Plain ASCII is the same in CP950: the figures of the table files, codes, most names.
  if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
    if (replaced) *replaced = false;
    // Exact here, since every character is below 0x80.
    return text.toLatin1();
  }
  bool any = false;
  QByteArray bytes = toCp950().convert(text.toUtf8(), [&any](const char* at, size_t left,
                                                             QByteArray& out) {
    any = true;
    out.append('?');
    // Skips the whole UTF-8 sequence of the unconvertible character, so one "?" stands for one
    // character: a four-byte sequence gives a single "?". It is at least 1 and never more than
    // what is left.
    return std::max<size_t>(1, std::min(left, utf8SequenceLength(static_cast<unsigned char>(*at))));
  });
  if (replaced) *replaced = any;
  return bytes;
}

QString decode(const QByteArray& bytes) {
  const QByteArray utf8 = fromCp950().convert(bytes, [](const char*, size_t, QByteArray& out) {
    // U+FFFD in UTF-8. Only one byte is skipped, so the next byte is tried as the start of a
    // character.
    out.append("\xEF\xBF\xBD");
    return size_t{1};
  });
  return QString::fromUtf8(utf8);
}

QByteArray cut(const QByteArray& bytes, qsizetype width) {
  qsizetype end = 0;
  while (end < bytes.size()) {
    const qsizetype length =
        isLeadByte(static_cast<unsigned char>(bytes[end])) && end + 1 < bytes.size() ? 2 : 1;
    if (end + length > width) break;
    end += length;
  }
  return bytes.left(end);
}

}  // namespace varnholt::cp950
