/*
 * Builds zip archives byte by byte for tests, so that headers can declare sizes, names and modes
 * that disagree with the data. rawZip writes each entry's local header and data into one Writer
 * and collects its central directory record in a second. It then appends that directory and the
 * end records.
 */
#include "RawZip.h"

#include <sys/stat.h>
#include <zlib.h>

#include <stdexcept>

namespace varnholt::testing {

namespace {

constexpr quint16 kUtf8Flag = 1 << 11;
constexpr quint16 kMadeOnUnix = 3 << 8;
constexpr quint16 kVersion = 20;
constexpr quint16 kVersionZip64 = 45;
constexpr quint16 kDosDate = (1 << 5) | 1;  // 1980-01-01

class Writer {
 public:
  // Each value is appended least significant byte first, so u16(0x1234) adds 0x34 and then 0x12;
  // bits above the width are dropped.
  void u16(quint32 value) { little(value, 2); }
  void u32(quint32 value) { little(value, 4); }
  void u64(quint64 value) { little(value, 8); }
  void bytes(const QByteArray& data) { out += data; }
  QByteArray out;

 private:
  void little(quint64 value, int width) {
    for (int i = 0; i < width; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  }
};

quint32 crcOf(const QByteArray& data) {
  return static_cast<quint32>(
      crc32(0, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
}

}  // namespace

RawEntry storedEntry(const QByteArray& name, const QByteArray& data) {
  RawEntry entry;
  entry.name = name;
  entry.data = data;
  entry.crc = crcOf(data);
  entry.declared = static_cast<quint64>(data.size());
  return entry;
}

Zeros deflatedZeros(int mebibytes) {
  const QByteArray mebibyte(1 << 20, '\0');
  z_stream stream{};
  // Window bits of -15 make zlib write a raw deflate stream with no zlib header or trailer, which
  // is the form zip entries with method 8 hold.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  const auto deflateOnce = [&stream](QByteArray input, int flush) {
    // The bound plus spare room lets a single deflate call take all the input; any input left
    // unconsumed is thrown as an error rather than looped over.
    QByteArray output(static_cast<qsizetype>(deflateBound(&stream, input.size()) + 64), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    if (deflate(&stream, flush) == Z_STREAM_ERROR || stream.avail_in != 0) {
      throw std::runtime_error("deflate");
    }
    output.truncate(output.size() - stream.avail_out);
    return output;
  };
  // A full flush starts the next block afresh, so every MiB compresses to the same bytes.
  const QByteArray block = deflateOnce(mebibyte, Z_FULL_FLUSH);
  const QByteArray tail = deflateOnce({}, Z_FINISH);
  deflateEnd(&stream);

  Zeros zeros;
  zeros.deflated = block.repeated(mebibytes);
  zeros.deflated += tail;
  const uLong blockCrc = crc32(0, reinterpret_cast<const Bytef*>(mebibyte.constData()), 1 << 20);
  uLong crc = 0;
  // crc32_combine joins the per-block CRCs without rereading any data, so 1024 MiB costs 1024
  // cheap combines of one MiB's CRC; with zero mebibytes the CRC stays 0 and the stream is only
  // the tail.
  for (int i = 0; i < mebibytes; ++i) crc = crc32_combine(crc, blockCrc, 1 << 20);
  zeros.crc = static_cast<quint32>(crc);
  zeros.size = static_cast<quint64>(mebibytes) << 20;
  return zeros;
}

QByteArray rawZip(const std::vector<RawEntry>& entries) {
  Writer zip;
  Writer directory;
  for (const RawEntry& entry : entries) {
    // The offsets and sizes in these headers are 32 bits wide, so an entry declaring more than
    // 0xFFFFFFFF bytes, or starting past that offset, is refused.
    if (entry.declared > 0xFFFFFFFFu || zip.out.size() > 0xFFFFFFFF) {
      throw std::runtime_error("rawZip writes no Zip64 entries");
    }
    const auto offset = static_cast<quint32>(zip.out.size());
    const quint16 flags = entry.utf8 ? kUtf8Flag : 0;
    const quint16 method = entry.deflated ? 8 : 0;
    // This is the part the local and central headers share; the compressed size is the stored
    // bytes' length, while the uncompressed size is `declared`.
    const auto header = [&](Writer& w) {
      w.u16(flags);
      w.u16(method);
      w.u16(0);  // time
      w.u16(kDosDate);
      w.u32(entry.crc);
      w.u32(static_cast<quint32>(entry.data.size()));
      w.u32(static_cast<quint32>(entry.declared));
      w.u16(static_cast<quint32>(entry.name.size()));
      w.u16(0);  // extra field
    };
    zip.u32(0x04034b50);
    zip.u16(kVersion);
    header(zip);
    zip.bytes(entry.name);
    zip.bytes(entry.data);

    directory.u32(0x02014b50);
    directory.u16(kMadeOnUnix | kVersion);
    directory.u16(kVersion);
    header(directory);
    directory.u16(0);  // comment
    directory.u16(0);  // disk
    directory.u16(0);  // internal attributes
    const quint32 mode = entry.symbolicLink ? (S_IFLNK | 0777) : (S_IFREG | 0644);
    // The Unix mode goes in the high half of the external attributes, which is read together with
    // the made-on-Unix version written above.
    directory.u32(mode << 16);
    directory.u32(offset);
    directory.bytes(entry.name);
  }
  const auto directoryOffset = static_cast<quint64>(zip.out.size());
  const auto directorySize = static_cast<quint64>(directory.out.size());
  const auto count = static_cast<quint64>(entries.size());
  zip.bytes(directory.out);
  // The 16-bit count fields cannot hold 65,535 or more, so they then carry 0xFFFF and the true
  // count moves into the Zip64 record.
  const bool zip64 = count >= 0xFFFF;
  if (zip64) {
    const auto recordOffset = static_cast<quint64>(zip.out.size());
    zip.u32(0x06064b50);
    // The fields after the size field take 2+2+4+4+8+8+8+8 bytes, which makes 44.
    zip.u64(44);  // the size of the rest of the record
    zip.u16(kMadeOnUnix | kVersionZip64);
    zip.u16(kVersionZip64);
    zip.u32(0);  // this disk
    zip.u32(0);  // the directory's disk
    zip.u64(count);
    zip.u64(count);
    zip.u64(directorySize);
    zip.u64(directoryOffset);
    zip.u32(0x07064b50);  // the locator
    zip.u32(0);
    zip.u64(recordOffset);
    zip.u32(1);
  }
  zip.u32(0x06054b50);
  zip.u16(0);
  zip.u16(0);
  zip.u16(zip64 ? 0xFFFF : static_cast<quint32>(count));
  zip.u16(zip64 ? 0xFFFF : static_cast<quint32>(count));
  zip.u32(static_cast<quint32>(directorySize));
  zip.u32(static_cast<quint32>(directoryOffset));
  zip.u16(0);  // comment
  return zip.out;
}

}  // namespace varnholt::testing
