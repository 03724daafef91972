#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What the fuzz targets share: a scratch folder for the process, and failing loudly enough
// that libFuzzer keeps the input.
namespace varnholt::fuzz {

// A fresh folder below the temporary folder, removed when the process ends normally.
QString scratchFolder();

QByteArray bytesOf(const std::uint8_t* data, std::size_t size);

// `bytes` as printable ASCII, everything else as \xNN, for messages.
QString escaped(const QByteArray& bytes);

// Writes `bytes` to `path`, replacing it; aborts when that fails (the fuzzer's own fault).
void writeFile(const QString& path, const QByteArray& bytes);

// Prints `what` and aborts, which libFuzzer reports as a crash with this input.
[[noreturn]] void fail(const QString& what);

inline void require(bool condition, const QString& what) {
  if (!condition) fail(what);
}

}  // namespace varnholt::fuzz
