#pragma once

#include <zip.h>

#include <QString>
#include <memory>
#include <optional>

// What the archive classes share about zip archives read through libzip (used inside archive/
// only: nothing else links libzip).
namespace varnholt::zipsupport {

// Limits of what one extraction may take, checked before anything is read: an archive mailed in
// by another agency must not be able to fill the disk or the memory.
inline constexpr quint64 kMaxTotalSize = quint64{256} << 20;  // bytes, all entries uncompressed
inline constexpr zip_int64_t kMaxEntries = 10000;

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using EntryFile = std::unique_ptr<zip_file_t, EntryCloser>;

QString zipErrorText(int code);

// A stored name or comment: `raw` are its bytes, `asRead` what libzip makes of them. libzip
// leaves the bytes unchanged only when it takes them as UTF-8 or ASCII; anything else it would
// read as code page 437, while on the desktops our archives come from it is CP950. For entry
// names read in strict mode, "unchanged" means exactly: the UTF-8 flag (general-purpose bit 11)
// is set, or an Info-ZIP Unicode path field (already applied by libzip) is present, or the
// name is plain ASCII. The whole name is decoded before it is split into folders: the second
// byte of a CP950 character may be '\'.
QString decodeStored(const char* raw, const char* asRead);
// The name of entry `index`, decoded as above.
QString entryName(zip_t* archive, zip_uint64_t index);
// A name that is neither UTF-8 nor CP950 cannot be written as it was meant, and two such names
// could land on one file: such an entry is skipped.
bool unreadableName(const QString& name);

bool isSymbolicLink(zip_t* archive, zip_uint64_t index);

// Why an archive from outside is refused whole (more entries or more bytes than the limits, or a
// directory that cannot be read): the archiver's message and result. Nothing when it may be read.
struct Refusal {
  QString message;
  int result = 0;
};
std::optional<Refusal> beyondLimits(zip_t* archive, const QString& archivePath);

}  // namespace varnholt::zipsupport
