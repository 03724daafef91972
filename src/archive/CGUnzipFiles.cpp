#include "archive/CGUnzipFiles.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <optional>

#include "archive/CodeModule.h"
#include "archive/ZipSupport.h"
#include "common/Cp950.h"
#include "common/Failure.h"
#include "common/PathLookup.h"
#include "common/Prompter.h"

namespace varnholt {

namespace {

using namespace zipsupport;

constexpr qint64 kChunkSize = 64 * 1024;

// A drive ("C:...") or a leading separator.
bool isAbsoluteName(const QString& name) {
  if (name.startsWith(QLatin1Char('/'))) return true;
  return name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter();
}

// Whether the start of an entry looks like text: no NUL and no control characters other than
// those text files use. Zip's own "text" attribute is not readable through libzip.
bool looksLikeText(const char* data, qint64 size) {
  for (qint64 i = 0; i < size; ++i) {
    const auto c = static_cast<unsigned char>(data[i]);
    if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == 0x1A || c == 0x1B) {
      continue;
    }
    return false;
  }
  return true;
}

// The file an entry is written to. A new file is written in its place directly; a file that
// replaces another is written beside it under a temporary name and renamed over it only when
// complete, so the old file stays whole until then. Removed unless it was put in place.
class EntryOutput {
 public:
  EntryOutput() = default;
  EntryOutput(const EntryOutput&) = delete;
  EntryOutput& operator=(const EntryOutput&) = delete;
  ~EntryOutput() {
    if (!placed_ && !file_.fileName().isEmpty()) {
      file_.close();
      QFile::remove(file_.fileName());
    }
  }

  // NewOnly never opens an existing file (nor follows a link), and gives the usual
  // permissions of new files.
  bool createNew(const QString& destination) {
    file_.setFileName(destination);
    if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      direct_ = true;
      return true;
    }
    file_.setFileName(QString());
    return false;
  }

  bool createBeside(const QString& folder) {
    for (int attempt = 0; attempt < 16; ++attempt) {
      const QString name = folder + QLatin1String("/.unzip-") +
                           QString::number(QRandomGenerator::global()->generate64(), 36) +
                           QLatin1String(".part");
      file_.setFileName(name);
      if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
      if (!QFileInfo::exists(name)) break;
    }
    file_.setFileName(QString());
    return false;
  }

  QFile& file() { return file_; }

  // Completes the file at `destination`. A replacing file reaches the disk before the rename,
  // which replaces an existing symbolic link rather than following it. A new file is not waited
  // for: waiting for the disk at each of thousands of entries would take longer than the whole
  // extraction, and there is no old file to keep whole.
  bool place(const QString& destination, QString* error) {
    if (!file_.flush() || (!direct_ && ::fsync(file_.handle()) != 0)) {
      *error = file_.errorString();
      return false;
    }
    file_.close();
    if (file_.error() != QFileDevice::NoError) {
      *error = file_.errorString();
      return false;
    }
    if (!direct_ && std::rename(QFile::encodeName(file_.fileName()).constData(),
                                QFile::encodeName(destination).constData()) != 0) {
      *error = QString::fromLocal8Bit(std::strerror(errno));
      return false;
    }
    placed_ = true;
    return true;
  }

 private:
  QFile file_;
  bool direct_ = false;
  bool placed_ = false;
};

enum class Mode { Extract, Test, List };

// One Unzip call.
class UnzipRun {
 public:
  UnzipRun(const CGUnzipFiles& options, Prompter* prompter)
      : options_(options), prompter_(prompter) {}

  int run();

 private:
  enum class ReadEnd { Complete, Damaged, TooLong, NotWritten };

  // Messages by weight: MessageLevel 0 shows all, 1 leaves out per-entry progress, 2 shows
  // only problems. Problems, and what the caller asked to see (a listing, the comment), are
  // always shown.
  void info(const QString& line) {
    if (options_.MessageLevel() <= 0) codemodule::appendMessage(line);
  }
  void notice(const QString& line) {
    if (options_.MessageLevel() <= 1) codemodule::appendMessage(line);
  }
  void problem(const QString& line, int result) {
    codemodule::appendMessage(line);
    raise(result);
  }
  void raise(int result) { result_ = std::max(result_, result); }

  QString locateArchive() const;
  bool withinLimits();
  bool ownArchiveFits(zip_int64_t count);
  bool prepareTarget();
  void list();
  void processEntry(zip_uint64_t index);
  void extractEntry(zip_uint64_t index, const zip_stat_t& stat, const QString& name);
  void testEntry(zip_uint64_t index, const zip_stat_t& stat, const QString& name);
  QString makeFolders(const QStringList& parts, const QString& name);
  FolderIndex& indexOf(const QString& folder);
  EntryFile openEntry(zip_uint64_t index, const zip_stat_t& stat, const QString& name);
  std::optional<QByteArray> password();
  template <typename Sink>
  ReadEnd readEntry(zip_file_t* file, const zip_stat_t& stat, Sink sink);

  const CGUnzipFiles& options_;
  Prompter* prompter_;
  Mode mode_ = Mode::Extract;
  QString archivePath_;
  QString target_;
  Archive archive_;
  int result_ = unzipresult::kOk;
  std::optional<QByteArray> password_;
  bool skipPasswords_ = false;  // the user gave no password: ask no more in this extraction
  // Each folder written to is listed once per extraction, however many entries land there.
  std::map<QString, FolderIndex> folders_;
};

FolderIndex& UnzipRun::indexOf(const QString& folder) {
  auto found = folders_.find(folder);
  if (found == folders_.end()) found = folders_.emplace(folder, FolderIndex(folder)).first;
  return found->second;
}

int UnzipRun::run() {
  codemodule::clearMessage();
  mode_ = options_.ExtractList() != 0 ? Mode::List
          : options_.TestZip()        ? Mode::Test
                                      : Mode::Extract;

  archivePath_ = locateArchive();
  if (archivePath_.isEmpty()) {
    problem(QStringLiteral("unzip: cannot find zipfile %1").arg(options_.ZipFileName()),
            unzipresult::kNotFound);
    return result_;
  }
  int openError = 0;
  archive_.reset(zip_open(QFile::encodeName(archivePath_).constData(), ZIP_RDONLY, &openError));
  if (!archive_) {
    const bool unopenable = openError == ZIP_ER_OPEN || openError == ZIP_ER_NOENT;
    problem(QStringLiteral("unzip: cannot read zipfile %1: %2")
                .arg(archivePath_, zipErrorText(openError)),
            unopenable ? unzipresult::kNotFound : unzipresult::kSevere);
    return result_;
  }
  info(QStringLiteral("Archive:  %1").arg(archivePath_));
  if (options_.DisplayComment()) {
    int length = 0;
    // The archive comment carries no UTF-8 flag: libzip's guess keeps it raw when it is valid
    // UTF-8; otherwise it is taken as CP950.
    const char* raw = zip_get_archive_comment(archive_.get(), &length, ZIP_FL_ENC_RAW);
    const char* guessed = zip_get_archive_comment(archive_.get(), &length, ZIP_FL_ENC_GUESS);
    const QString comment = decodeStored(raw, guessed);
    if (!comment.isEmpty()) codemodule::appendMessage(comment);
  }
  const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
  if (count <= 0) {
    problem(QStringLiteral("unzip: zipfile %1 is empty; nothing to extract").arg(archivePath_),
            unzipresult::kNoEntries);
    return result_;
  }
  if (mode_ == Mode::List) {
    list();
    return result_;
  }
  if (!withinLimits()) return result_;
  if (mode_ == Mode::Extract && !prepareTarget()) return result_;

  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
    processEntry(index);
  }
  if (mode_ == Mode::Test) {
    if (result_ <= unzipresult::kWarning) {
      notice(QStringLiteral("No errors detected in compressed data of %1.").arg(archivePath_));
    } else {
      problem(QStringLiteral("At least one error was detected in %1.").arg(archivePath_), result_);
    }
  }
  return result_;
}

// The archive in its stored spelling; as the archiver did, "name.zip" is tried for a name
// without extension that does not exist.
QString UnzipRun::locateArchive() const {
  const QString name = options_.ZipFileName();
  if (name.isEmpty()) return {};
  QString path = resolveIgnoringCase(name);
  if (QFileInfo(path).isFile()) return path;
  if (!QFileInfo(name).fileName().contains(QLatin1Char('.'))) {
    path = resolveIgnoringCase(name + QLatin1String(".zip"));
    if (QFileInfo(path).isFile()) return path;
  }
  return {};
}

// The free space of the disk that holds `folder`, or of its nearest existing parent; nothing
// when the system cannot tell.
std::optional<quint64> freeSpaceFor(const QString& folder) {
  QString existing = QDir::cleanPath(folder);
  while (!QFileInfo(existing).isDir()) {
    const QString parent = QFileInfo(existing).path();
    if (parent == existing) break;
    existing = parent;
  }
  const qint64 available = QStorageInfo(existing).bytesAvailable();
  if (available < 0) return std::nullopt;
  return static_cast<quint64>(available);
}

bool UnzipRun::withinLimits() {
  if (options_.OwnArchive()) return ownArchiveFits(zip_get_num_entries(archive_.get(), 0));
  if (const std::optional<Refusal> refusal = beyondLimits(archive_.get(), archivePath_)) {
    problem(refusal->message, refusal->result);
    return false;
  }
  return true;
}

// The program's own archive is only held against the free space where it is extracted to.
bool UnzipRun::ownArchiveFits(zip_int64_t count) {
  if (mode_ != Mode::Extract) return true;
  const std::optional<quint64> available = freeSpaceFor(options_.ExtractDir());
  if (!available) return true;
  quint64 total = 0;
  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
    zip_stat_t stat;
    if (zip_stat_index(archive_.get(), index, 0, &stat) != 0) continue;  // reported later
    const quint64 size = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0;
    if (size > *available - total) {
      problem(QStringLiteral("unzip: %1 refused: its entries would take more than the %2 bytes "
                             "free in %3; nothing was extracted")
                  .arg(archivePath_)
                  .arg(*available)
                  .arg(options_.ExtractDir()),
              unzipresult::kDisk);
      return false;
    }
    total += size;
  }
  return true;
}

bool UnzipRun::prepareTarget() {
  if (options_.ExtractDir().isEmpty()) {
    problem(QStringLiteral("unzip: no folder to extract into"), unzipresult::kParameters);
    return false;
  }
  target_ = resolveIgnoringCase(QDir::cleanPath(options_.ExtractDir()));
  const QFileInfo info(target_);
  if (info.exists() && !info.isDir()) {
    problem(QStringLiteral("unzip: cannot extract into %1: it is not a folder").arg(target_),
            unzipresult::kDisk);
    return false;
  }
  if (!info.exists() && !QDir().mkpath(target_)) {
    problem(QStringLiteral("unzip: cannot create the folder %1").arg(target_), unzipresult::kDisk);
    return false;
  }
  return true;
}

// The listing of ExtractList: one line per entry, with Verbose also method, compressed size
// and CRC. The listing is what was asked for, so it is shown at every message level.
void UnzipRun::list() {
  const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
  const bool verbose = options_.Verbose();
  codemodule::appendMessage(verbose ? QStringLiteral("    Length  Method  Compressed  CRC-32    "
                                                     "Date       Time   Name")
                                    : QStringLiteral("    Length  Date       Time   Name"));
  quint64 total = 0;
  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
    zip_stat_t stat;
    if (zip_stat_index(archive_.get(), index, 0, &stat) != 0) {
      problem(QStringLiteral("unzip: entry %1 of %2 cannot be read: %3")
                  .arg(index)
                  .arg(archivePath_, QString::fromLocal8Bit(zip_strerror(archive_.get()))),
              unzipresult::kSevere);
      continue;
    }
    const QString name = entryName(archive_.get(), index);
    const QString when =
        QDateTime::fromSecsSinceEpoch(stat.mtime).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    QString line = QStringLiteral("%1  ").arg(stat.size, 10);
    if (verbose) {
      line += QStringLiteral("%1  %2  %3  ")
                  .arg(stat.comp_method == ZIP_CM_STORE ? QStringLiteral("Stored")
                                                        : QStringLiteral("Defl"),
                       -6)
                  .arg(stat.comp_size, 10)
                  .arg(stat.crc, 8, 16, QLatin1Char('0'));
    }
    codemodule::appendMessage(line + when + QLatin1String("   ") + name);
    total += stat.size;
  }
  codemodule::appendMessage(QStringLiteral("%1  %2 files").arg(total, 10).arg(count));
}

void UnzipRun::processEntry(zip_uint64_t index) {
  zip_stat_t stat;
  if (zip_stat_index(archive_.get(), index, 0, &stat) != 0) {
    problem(QStringLiteral("unzip: entry %1 cannot be read: %2")
                .arg(index)
                .arg(QString::fromLocal8Bit(zip_strerror(archive_.get()))),
            unzipresult::kSevere);
    return;
  }
  const QString name = entryName(archive_.get(), index);
  if (mode_ == Mode::Test) {
    if (!name.endsWith(QLatin1Char('/')) && !name.endsWith(QLatin1Char('\\'))) {
      testEntry(index, stat, name);
    }
  } else {
    extractEntry(index, stat, name);
  }
  codemodule::processPendingEvents();
}

// Writes one entry, a regular file, inside the target folder and nowhere else.
void UnzipRun::extractEntry(zip_uint64_t index, const zip_stat_t& stat, const QString& name) {
  if (isSymbolicLink(archive_.get(), index)) {
    problem(QStringLiteral("  skipping: %1 is a symbolic link; only files are extracted").arg(name),
            unzipresult::kWarning);
    return;
  }
  if (unreadableName(name)) {
    problem(QStringLiteral("  skipping: %1: its name is not Big5 (CP950) or UTF-8 text").arg(name),
            unzipresult::kWarning);
    return;
  }
  // Both '/' and '\' separate folders; messages show the name as stored.
  QString path = name;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const bool isFolder = path.endsWith(QLatin1Char('/'));
  QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  parts.removeAll(QStringLiteral("."));
  if (options_.SpaceToUnderScore()) {
    for (QString& part : parts) part.replace(QLatin1Char(' '), QLatin1Char('_'));
  }

  QString folder = target_;
  QString relative;
  if (!options_.HonorDirectories()) {
    // Flat: only the last part counts, so "../x", "/abs/x" and "a/b/x" all land as "x".
    if (isFolder) return;
    if (parts.isEmpty() || parts.last() == QLatin1String("..")) {
      problem(QStringLiteral("  skipping: %1 has no usable file name").arg(name),
              unzipresult::kWarning);
      return;
    }
  } else {
    if (isAbsoluteName(path) || parts.contains(QStringLiteral(".."))) {
      problem(QStringLiteral("  skipping: %1 would be written outside %2").arg(name, target_),
              unzipresult::kWarning);
      return;
    }
    if (parts.isEmpty()) return;
    const QStringList folders = isFolder ? parts : parts.mid(0, parts.size() - 1);
    folder = makeFolders(folders, name);
    if (folder.isEmpty()) return;
    if (isFolder) {
      info(QStringLiteral("   creating: %1/").arg(parts.join(QLatin1Char('/'))));
      return;
    }
    relative = QDir(target_).relativeFilePath(folder);
  }

  // A file whose name differs only in letter case is the one replaced, so the folder never
  // holds "tavo.mdb" and "TAVO.MDB" side by side.
  const QString leaf = parts.last();
  const QString existing = indexOf(folder).find(leaf);
  const QString fileName = existing.isEmpty() ? leaf : existing;
  const QString destination = folder + QLatin1Char('/') + fileName;
  const QString shown = relative.isEmpty() || relative == QLatin1String(".")
                            ? fileName
                            : relative + QLatin1Char('/') + fileName;
  const QFileInfo destinationInfo(destination);
  const bool exists = !existing.isEmpty();
  if (exists && destinationInfo.isDir() && !destinationInfo.isSymLink()) {
    problem(
        QStringLiteral("unzip: cannot create %1: a folder of that name exists").arg(destination),
        unzipresult::kDisk);
    return;
  }

  const qint64 entryTime = (stat.valid & ZIP_STAT_MTIME) != 0 ? static_cast<qint64>(stat.mtime)
                                                              : QDateTime::currentSecsSinceEpoch();
  const bool entryIsNewer =
      !exists || entryTime > destinationInfo.lastModified().toSecsSinceEpoch();
  if (options_.ExtractNewer()) {
    // Freshen: only files already on disk, and only with a newer entry.
    if (!exists || !entryIsNewer) {
      info(QStringLiteral("  skipping: %1 (%2)")
               .arg(shown, exists ? QStringLiteral("the file on disk is not older")
                                  : QStringLiteral("not on disk")));
      return;
    }
  } else if (options_.ExtractOnlyNewer()) {
    if (!entryIsNewer) {
      info(QStringLiteral("  skipping: %1 (the file on disk is not older)").arg(shown));
      return;
    }
  } else if (exists && !options_.OverWriteFiles()) {
    notice(QStringLiteral("  skipping: %1 already exists").arg(shown));
    return;
  }
  // PromptOverwrite is kept but not asked: OverWriteFiles alone decides, as in every use.

  EntryFile entry = openEntry(index, stat, shown);
  if (!entry) return;
  EntryOutput output;
  const bool created = exists ? output.createBeside(folder)
                              : output.createNew(destination) || output.createBeside(folder);
  if (!created) {
    problem(QStringLiteral("unzip: cannot create a file in %1").arg(folder), unzipresult::kDisk);
    return;
  }
  QFile& out = output.file();
  // Line ends: a lone LF becomes CR LF in entries whose start looks like text.
  std::optional<bool> convert;
  if (!options_.ConvertCRtoCRLF()) convert = false;
  bool lastWasCr = false;
  QByteArray converted;
  const ReadEnd end = readEntry(entry.get(), stat, [&](const char* data, qint64 size) {
    if (!convert) convert = looksLikeText(data, size);
    if (!*convert) return out.write(data, size) == size;
    converted.clear();
    for (qint64 i = 0; i < size; ++i) {
      if (data[i] == '\n' && !lastWasCr) converted += '\r';
      converted += data[i];
      lastWasCr = data[i] == '\r';
    }
    return out.write(converted) == converted.size();
  });
  switch (end) {
    case ReadEnd::Complete:
      break;
    case ReadEnd::Damaged:
      problem(QStringLiteral("unzip: %1 is damaged (%2); not extracted")
                  .arg(shown, QString::fromLocal8Bit(zip_file_strerror(entry.get()))),
              unzipresult::kEntryError);
      return;
    case ReadEnd::TooLong:
      problem(QStringLiteral("unzip: %1 holds more data than its declared %2 bytes; not extracted")
                  .arg(shown)
                  .arg(stat.size),
              unzipresult::kEntryError);
      return;
    case ReadEnd::NotWritten:
      problem(QStringLiteral("unzip: cannot write %1: %2").arg(destination, out.errorString()),
              unzipresult::kDisk);
      return;
  }
  out.setFileTime(QDateTime::fromSecsSinceEpoch(entryTime), QFileDevice::FileModificationTime);
  if (exists && !destinationInfo.isSymLink()) {
    out.setPermissions(destinationInfo.permissions());
  }
  QString error;
  if (!output.place(destination, &error)) {
    problem(QStringLiteral("unzip: cannot write %1: %2").arg(destination, error),
            unzipresult::kDisk);
    return;
  }
  if (!exists) indexOf(folder).add(fileName);
  info((stat.comp_method == ZIP_CM_STORE ? QStringLiteral(" extracting: ")
                                         : QStringLiteral("  inflating: ")) +
       shown);
}

// Reads an entry to its end, which lets libzip check its CRC; nothing is written.
void UnzipRun::testEntry(zip_uint64_t index, const zip_stat_t& stat, const QString& name) {
  EntryFile entry = openEntry(index, stat, name);
  if (!entry) return;
  switch (readEntry(entry.get(), stat, [](const char*, qint64) { return true; })) {
    case ReadEnd::Complete:
    case ReadEnd::NotWritten:
      info(QStringLiteral("    testing: %1   OK").arg(name));
      break;
    case ReadEnd::Damaged:
      problem(QStringLiteral("    testing: %1   error: %2")
                  .arg(name, QString::fromLocal8Bit(zip_file_strerror(entry.get()))),
              unzipresult::kEntryError);
      break;
    case ReadEnd::TooLong:
      problem(QStringLiteral("    testing: %1   error: more data than the declared %2 bytes")
                  .arg(name)
                  .arg(stat.size),
              unzipresult::kEntryError);
      break;
  }
}

// The folders of an entry below the target, each existing one found ignoring case. A folder
// reached through a symbolic link could lie anywhere, so such an entry is refused. Empty when
// the entry cannot be placed (the reason is reported).
QString UnzipRun::makeFolders(const QStringList& parts, const QString& name) {
  QString current = target_;
  for (const QString& part : parts) {
    const QString stored = indexOf(current).find(part);
    const QString next = current + QLatin1Char('/') + (stored.isEmpty() ? part : stored);
    if (!stored.isEmpty()) {
      const QFileInfo info(next);
      if (info.isSymLink()) {
        problem(QStringLiteral("  skipping: %1 would be written through the symbolic link %2")
                    .arg(name, next),
                unzipresult::kWarning);
        return {};
      }
      if (!info.isDir()) {
        problem(QStringLiteral("unzip: cannot create the folder %1: a file of that name exists")
                    .arg(next),
                unzipresult::kDisk);
        return {};
      }
    } else if (!QDir(current).mkdir(part)) {
      problem(QStringLiteral("unzip: cannot create the folder %1").arg(next), unzipresult::kDisk);
      return {};
    } else {
      indexOf(current).add(part);
    }
    current = next;
  }
  return current;
}

EntryFile UnzipRun::openEntry(zip_uint64_t index, const zip_stat_t& stat, const QString& name) {
  const bool encrypted =
      (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE;
  EntryFile entry;
  if (encrypted) {
    const std::optional<QByteArray> secret = password();
    if (!secret) {
      problem(QStringLiteral("  skipping: %1 is encrypted and no password was given").arg(name),
              unzipresult::kWarning);
      return {};
    }
    entry.reset(zip_fopen_index_encrypted(archive_.get(), index, 0, secret->constData()));
  } else {
    entry.reset(zip_fopen_index(archive_.get(), index, 0));
  }
  if (entry) return entry;
  const int error = zip_error_code_zip(zip_get_error(archive_.get()));
  const QString reason = QString::fromLocal8Bit(zip_strerror(archive_.get()));
  switch (error) {
    case ZIP_ER_WRONGPASSWD:
      problem(QStringLiteral("  skipping: %1: incorrect password").arg(name),
              unzipresult::kWarning);
      break;
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
      problem(QStringLiteral("  skipping: %1: %2").arg(name, reason), unzipresult::kUnsupported);
      break;
    default:
      problem(QStringLiteral("unzip: %1 cannot be read: %2").arg(name, reason),
              unzipresult::kEntryError);
      break;
  }
  return {};
}

// Asked once per extraction; an empty or cancelled answer means no further questions. The
// password is taken in the code page of the desktops the archives come from.
std::optional<QByteArray> UnzipRun::password() {
  if (password_ || skipPasswords_) return password_;
  std::optional<QString> answer;
  if (prompter_ != nullptr) answer = prompter_->input(QStringLiteral("Please Enter The Password!"));
  if (!answer || answer->isEmpty()) {
    skipPasswords_ = true;
    return std::nullopt;
  }
  password_ = cp950::encodeLossy(*answer);
  return password_;
}

// Hands the entry's data to `sink` chunk by chunk. Stops at data beyond the declared size (a
// damaged or hostile entry must not run on), and at a damaged stream: libzip checks the CRC
// and size when the end is reached.
template <typename Sink>
UnzipRun::ReadEnd UnzipRun::readEntry(zip_file_t* file, const zip_stat_t& stat, Sink sink) {
  const quint64 declared = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0;
  QByteArray buffer(kChunkSize, Qt::Uninitialized);
  quint64 total = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(file, buffer.data(), static_cast<zip_uint64_t>(kChunkSize));
    if (got < 0) return ReadEnd::Damaged;
    if (got == 0) return ReadEnd::Complete;
    total += static_cast<quint64>(got);
    if (total > declared) return ReadEnd::TooLong;
    if (!sink(buffer.constData(), got)) return ReadEnd::NotWritten;
    codemodule::processPendingEvents();
  }
}

}  // namespace

// WriteToStdOut, Verbose (outside the listing), CaseSensitive and Privilege are kept for the
// caller but change nothing here: there is no standard output in a window program, no
// include list whose matching could be case-sensitive, and no owners or access lists to
// restore. PromptOverwrite is kept likewise (see extractEntry).
int CGUnzipFiles::Unzip(const QString& zipFileName, const QString& extractDir) {
  if (!zipFileName.isEmpty()) zipFileName_ = zipFileName;
  if (!extractDir.isEmpty()) extractDir_ = extractDir;
  try {
    UnzipRun run(*this, prompter_);
    return run.run();
  } catch (const std::bad_alloc&) {
    throw failures::outOfMemory(QStringLiteral("CGUnZipFiles::Unzip"));
  }
}

QString CGUnzipFiles::GetLastMessage() const {
  return codemodule::lastMessage();
}

}  // namespace varnholt
