#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

namespace varnholt::testing {

// One entry of a zip archive written byte by byte, so that it can say what no zip program
// writes: a size that is not the data's, a name in any bytes, a link.
struct RawEntry {
  QByteArray name;        // stored as given; the UTF-8 flag only when `utf8`
  QByteArray data;        // as stored (already deflated when `deflated`)
  quint32 crc = 0;        // of the uncompressed data
  quint64 declared = 0;   // the uncompressed size the headers declare
  bool deflated = false;  // method 8, else stored
  bool utf8 = false;
  bool symbolicLink = false;  // made on Unix with S_IFLNK; `data` is the target
};

// A stored entry with its true size and CRC.
RawEntry storedEntry(const QByteArray& name, const QByteArray& data);

// The raw deflate stream of `mebibytes` MiB of zero bytes, built from one compressed MiB repeated
// (each flushed whole), and its CRC: a gibibyte costs one MiB of compression.
struct Zeros {
  QByteArray deflated;
  quint32 crc = 0;
  quint64 size = 0;
};
Zeros deflatedZeros(int mebibytes);

// The archive: local headers and data, the central directory, and the end records (Zip64 ones
// when there are 65,535 entries or more).
QByteArray rawZip(const std::vector<RawEntry>& entries);

}  // namespace varnholt::testing
