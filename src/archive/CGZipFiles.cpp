#include "archive/CGZipFiles.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

#include "archive/CodeModule.h"
#include "archive/ZipSupport.h"
#include "common/Failure.h"
#include "common/PathLookup.h"

namespace varnholt {

namespace {

// The first entry of every file list. It names no file and is never archived; it only keeps
// the list from being empty, as the archiver's name array always was.
const QString kPlaceholder = QStringLiteral("querty");

// The archiver took at most 100 names, the placeholder included.
constexpr qsizetype kMaxListEntries = 100;

// User error numbers of the list (vbObjectError + 2001 and + 2002) and "subscript out of range".
constexpr long kErrAlreadyListed = -2147219503;
constexpr long kErrNotListed = -2147219502;
constexpr long kErrSubscriptOutOfRange = 9;

void report(const QString& line) {
  codemodule::appendMessage(line);
}

// Position of `name` among the added names (the placeholder is not one), ignoring case; -1 if
// it is not listed.
qsizetype indexOfAdded(const QStringList& files, const QString& name) {
  for (qsizetype i = 1; i < files.size(); ++i) {
    if (files.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

bool hasWildcard(const QString& name) {
  return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// `*` and `?` of a file-name pattern, matched without regard to letter case as the desktops
// the names come from do.
QRegularExpression wildcardExpression(const QString& pattern) {
  QString expression;
  for (const QChar c : pattern) {
    if (c == QLatin1Char('*')) {
      expression += QLatin1String(".*");
    } else if (c == QLatin1Char('?')) {
      expression += QLatin1Char('.');
    } else {
      expression += QRegularExpression::escape(QString(c));
    }
  }
  return QRegularExpression(
      QRegularExpression::anchoredPattern(expression),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

// Every entry is stored as a plain file that its owner may change and everybody read (0644):
// libzip's default would let anybody write the extracted file. It is deflated at level 6, the
// default of the common zip programs: libzip's own default, the highest level, takes about five
// times as long for a few per cent less, and every exit packs the whole database.
bool storeAsPlainFile(zip_t* archive, zip_uint64_t index) {
  constexpr zip_uint32_t kPlainFile = 0100644;
  constexpr zip_uint32_t kUsualLevel = 6;
  const bool plain =
      zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, kPlainFile << 16) == 0;
  return plain && zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, kUsualLevel) == 0;
}

// Result number for a libzip failure while opening the archive to update.
int resultOfOpenFailure(int zipError) {
  switch (zipError) {
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_MULTIDISK:
      return zipresult::kBadArchive;
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
      return zipresult::kRead;
    case ZIP_ER_OPEN:
      return zipresult::kCreate;
    case ZIP_ER_MEMORY:
      return zipresult::kMemory;
    default:
      return zipresult::kInternal;
  }
}

// Result number for a libzip failure while writing the archive (zip_close).
int resultOfCloseFailure(int zipError) {
  switch (zipError) {
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_RENAME:
      return zipresult::kCreate;
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
      return zipresult::kWrite;
    case ZIP_ER_READ:
    case ZIP_ER_EOF:
      return zipresult::kRead;
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_INCONS:
    case ZIP_ER_COMPRESSED_DATA:
      return zipresult::kBadArchive;
    case ZIP_ER_MEMORY:
      return zipresult::kMemory;
    default:
      return zipresult::kInternal;
  }
}

class ZipRun;

// One file on disk that libzip reads while it writes the archive. The file is opened only
// then, so a file that cannot be read is noticed there and named in the messages.
struct InputSource {
  ZipRun* run = nullptr;
  QString path;
  qint64 size = 0;
  qint64 modified = 0;
  QFile file;
  zip_error_t error;
};

zip_int64_t readInputSource(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command);

// One MakeZipFile: expands the names, then writes the archive with libzip.
//
// libzip writes a changed archive to a temporary file beside the target ("<name>.XXXXXX") and
// renames it over the target only when zip_close has written every entry; when anything fails
// the temporary file is removed (zip_discard) and an archive already at the target is left
// exactly as it was. That is why every failure below ends in zip_discard and never in
// zip_close.
class ZipRun {
 public:
  ZipRun(QString rootDirectory, bool recurse, bool updating)
      : rootDirectory_(std::move(rootDirectory)), recurse_(recurse), updating_(updating) {}

  int run(const QString& zipFileName, const QStringList& names);

  // Called by the input sources while libzip reads them; the first failure decides the result.
  void inputFailed(int result, const QString& message) {
    report(message);
    if (inputFailure_ == 0) inputFailure_ = result;
  }

 private:
  struct Input {
    QString path;       // the file on disk, in its stored spelling
    QString entryName;  // the name inside the archive, '/' between folders
  };

  QString absolute(const QString& name) const;
  void expand(const QString& name);
  void addTree(const QString& folder);
  void addFile(const QString& path, const QString& entryName);
  bool addEntry(zip_t* archive, const Input& input);

  QString rootDirectory_;
  bool recurse_;
  bool updating_;
  QString archivePath_;
  QString archiveCanonical_;
  std::vector<Input> inputs_;
  QHash<QString, qsizetype> inputByEntry_;  // case-folded entry name -> index in inputs_
  int inputFailure_ = 0;
};

// Relative names are taken relative to the root directory (the archiver's "root folder"); the
// letter case of either does not matter, existing components are looked up ignoring case.
QString ZipRun::absolute(const QString& name) const {
  if (QDir::isAbsolutePath(name)) return QDir::cleanPath(name);
  const QString root = rootDirectory_.isEmpty() ? QStringLiteral("/") : rootDirectory_;
  return QDir::cleanPath(root + QLatin1Char('/') + name);
}

int ZipRun::run(const QString& zipFileName, const QStringList& names) {
  if (zipFileName.trimmed().isEmpty()) {
    report(QStringLiteral("zip error: no zip file name given"));
    return zipresult::kParameters;
  }
  // The archiver's rule: a name without an extension gets ".zip".
  QString target = absolute(zipFileName);
  if (!QFileInfo(target).fileName().contains(QLatin1Char('.'))) target += QLatin1String(".zip");
  archivePath_ = resolveIgnoringCase(target);
  const QFileInfo targetInfo(archivePath_);
  if (!targetInfo.dir().exists()) {
    report(QStringLiteral("zip error: could not create zip file %1: its folder does not exist")
               .arg(archivePath_));
    return zipresult::kCreate;
  }
  if (targetInfo.isDir()) {
    report(QStringLiteral("zip error: could not create zip file %1: a folder of that name exists")
               .arg(archivePath_));
    return zipresult::kCreate;
  }
  archiveCanonical_ = targetInfo.canonicalFilePath();

  for (const QString& name : names) expand(name);
  if (inputs_.empty()) {
    report(QStringLiteral("zip error: Nothing to do! (%1)").arg(archivePath_));
    return zipresult::kNothingToDo;
  }

  int openError = 0;
  zip_t* archive = zip_open(QFile::encodeName(archivePath_).constData(),
                            ZIP_CREATE | (updating_ ? 0 : ZIP_TRUNCATE), &openError);
  if (archive == nullptr) {
    report(QStringLiteral("zip error: cannot open %1: %2")
               .arg(archivePath_, zipsupport::zipErrorText(openError)));
    return resultOfOpenFailure(openError);
  }
  for (const Input& input : inputs_) {
    if (!addEntry(archive, input)) {
      zip_discard(archive);
      return zipresult::kInternal;
    }
  }
  // The window is serviced while the archive is written: here between entries (libzip reports
  // progress per entry, also for entries copied from the old archive), and by the input
  // sources while they are read. The pump itself lets events run only now and then.
  zip_register_progress_callback_with_state(
      archive, 0.01, [](zip_t*, double, void*) { codemodule::processPendingEvents(); }, nullptr,
      nullptr);
  if (zip_close(archive) < 0) {
    // An input that failed has said why already; otherwise libzip's reason is the explanation.
    int result = inputFailure_;
    QString reason;
    if (result == 0) {
      result = resultOfCloseFailure(zip_error_code_zip(zip_get_error(archive)));
      reason = QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(zip_strerror(archive)));
    }
    report(QStringLiteral("zip error: %1 was not written%2; an archive already there is unchanged")
               .arg(archivePath_, reason));
    zip_discard(archive);
    return result;
  }
  return zipresult::kOk;
}

void ZipRun::expand(const QString& name) {
  // A blank name would otherwise stand for the root directory itself.
  if (name.trimmed().isEmpty()) {
    report(QStringLiteral("zip warning: name not matched: \"%1\"").arg(name));
    return;
  }
  const QString full = absolute(name);
  const qsizetype slash = full.lastIndexOf(QLatin1Char('/'));
  const QString filePart = full.mid(slash + 1);
  if (!hasWildcard(filePart)) {
    const QString path = resolveIgnoringCase(full);
    const QFileInfo info(path);
    if (!info.exists()) {
      report(QStringLiteral("zip warning: name not matched: %1").arg(name));
    } else if (info.isDir() && recurse_) {
      addTree(path);
    } else {
      // A folder without RecurseFolders is handed on as a file as well: reading it fails, and
      // the archive is not written rather than written without what the caller asked for.
      addFile(path, info.fileName());
    }
    return;
  }
  const QString folder = resolveIgnoringCase(slash <= 0 ? QStringLiteral("/") : full.left(slash));
  const QRegularExpression pattern = wildcardExpression(filePart);
  QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;  // hidden files never match
  if (recurse_) filters |= QDir::Dirs;
  bool matched = false;
  for (const QFileInfo& entry : QDir(folder).entryInfoList(filters, QDir::Name)) {
    if (!pattern.match(entry.fileName()).hasMatch()) continue;
    matched = true;
    if (entry.isDir()) {
      addTree(entry.filePath());
    } else {
      addFile(entry.filePath(), entry.fileName());
    }
  }
  if (!matched) report(QStringLiteral("zip warning: name not matched: %1").arg(name));
}

// The files below a named folder, stored under their paths relative to it. Hidden entries and
// symbolic links to folders are left out.
void ZipRun::addTree(const QString& folder) {
  const QDir base(folder);
  std::vector<QString> pending{folder};
  while (!pending.empty()) {
    const QString current = pending.back();
    pending.pop_back();
    const QFileInfoList entries = QDir(current).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsLast);
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
      if (it->isDir()) {
        if (!it->isSymLink()) pending.push_back(it->filePath());
      }
    }
    for (const QFileInfo& entry : entries) {
      if (!entry.isDir()) addFile(entry.filePath(), base.relativeFilePath(entry.filePath()));
    }
  }
}

void ZipRun::addFile(const QString& path, const QString& entryName) {
  const QString canonical = QFileInfo(path).canonicalFilePath();
  // The archive never swallows itself, e.g. when it is written into the folder it archives.
  if (!archiveCanonical_.isEmpty() && canonical == archiveCanonical_) return;
  const QString key = entryName.toCaseFolded();
  const auto taken = inputByEntry_.constFind(key);
  if (taken != inputByEntry_.constEnd()) {
    const Input& first = inputs_[static_cast<size_t>(taken.value())];
    // The same file named twice (say by a wildcard and by name) is simply archived once.
    if (QFileInfo(first.path).canonicalFilePath() != canonical) {
      report(QStringLiteral("zip warning: %1 skipped: its entry name %2 is already taken by %3")
                 .arg(path, entryName, first.path));
    }
    return;
  }
  inputByEntry_.insert(key, static_cast<qsizetype>(inputs_.size()));
  inputs_.push_back({path, entryName});
}

bool ZipRun::addEntry(zip_t* archive, const Input& input) {
  const QFileInfo info(input.path);
  auto* source = new InputSource;
  source->run = this;
  source->path = input.path;
  source->size = info.size();
  source->modified = info.lastModified().toSecsSinceEpoch();
  zip_error_init(&source->error);
  zip_source_t* zipSource = zip_source_function(archive, readInputSource, source);
  if (zipSource == nullptr) {
    zip_error_fini(&source->error);
    delete source;
    report(QStringLiteral("zip error: %1: %2")
               .arg(input.path, QString::fromLocal8Bit(zip_strerror(archive))));
    return false;
  }
  // Names are stored as UTF-8; libzip then sets the UTF-8 flag (bit 11) for non-ASCII names.
  const QByteArray name = input.entryName.toUtf8();
  const zip_flags_t encoding =
      name.size() == input.entryName.size() ? ZIP_FL_ENC_GUESS : ZIP_FL_ENC_UTF_8;
  const zip_int64_t existing =
      updating_ ? zip_name_locate(archive, name.constData(), ZIP_FL_NOCASE) : -1;
  bool added = false;
  if (existing >= 0) {
    const auto index = static_cast<zip_uint64_t>(existing);
    if (zip_file_replace(archive, index, zipSource, 0) != 0) {
      zip_source_free(zipSource);  // not taken by libzip
    } else {
      // The entry takes the spelling of the new file ("a.txt" replacing "A.TXT").
      added = zip_file_rename(archive, index, name.constData(), encoding) == 0 &&
              storeAsPlainFile(archive, index);
    }
    if (added) report(QStringLiteral("updating: %1").arg(input.entryName));
  } else {
    const zip_int64_t index = zip_file_add(archive, name.constData(), zipSource, encoding);
    if (index < 0) {
      zip_source_free(zipSource);  // not taken by libzip
    } else {
      added = storeAsPlainFile(archive, static_cast<zip_uint64_t>(index));
    }
    if (added) report(QStringLiteral("  adding: %1").arg(input.entryName));
  }
  if (!added) {
    report(QStringLiteral("zip error: cannot add %1: %2")
               .arg(input.path, QString::fromLocal8Bit(zip_strerror(archive))));
  }
  return added;
}

zip_int64_t readInputSource(void* state, void* data, zip_uint64_t length,
                            zip_source_cmd_t command) {
  auto* source = static_cast<InputSource*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      if (!source->file.isOpen()) {
        source->file.setFileName(source->path);
        if (!source->file.open(QIODevice::ReadOnly)) {
          source->run->inputFailed(zipresult::kOpen,
                                   QStringLiteral("zip error: could not open for reading: %1 (%2)")
                                       .arg(source->path, source->file.errorString()));
          zip_error_set(&source->error, ZIP_ER_OPEN, 0);
          return -1;
        }
      }
      return 0;
    case ZIP_SOURCE_READ: {
      const qint64 wanted = static_cast<qint64>(std::min<zip_uint64_t>(length, 1u << 20));
      const qint64 got = source->file.read(static_cast<char*>(data), wanted);
      if (got < 0) {
        source->run->inputFailed(zipresult::kRead,
                                 QStringLiteral("zip error: cannot read %1 (%2)")
                                     .arg(source->path, source->file.errorString()));
        zip_error_set(&source->error, ZIP_ER_READ, 0);
        return -1;
      }
      codemodule::processPendingEvents();
      return got;
    }
    case ZIP_SOURCE_CLOSE:
      source->file.close();
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source->error);
      if (stat == nullptr) return -1;
      zip_stat_init(stat);
      // Without a size libzip would write every entry with Zip64 fields.
      stat->size = static_cast<zip_uint64_t>(source->size);
      stat->mtime = static_cast<time_t>(source->modified);
      stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
      zip_error_fini(&source->error);
      delete source;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                            ZIP_SOURCE_SUPPORTS, -1);
    default:
      zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace

CGZipFiles::CGZipFiles() : files_{kPlaceholder} {}

int CGZipFiles::ZipFileCount() const {
  return files_.isEmpty() ? 0 : int(files_.size() - 1);
}

void CGZipFiles::AddFile(const QString& fileName) {
  // The list is keyed by the name ignoring case, and the placeholder is one of its keys.
  if (files_.contains(fileName, Qt::CaseInsensitive)) {
    throw Failure(kErrAlreadyListed, QStringLiteral("CGZip::AddFile"),
                  QStringLiteral("File is already in Zip List"));
  }
  files_.append(fileName);
}

void CGZipFiles::RemoveFile(const QString& fileName) {
  // The placeholder cannot be removed: it is not a name that was added.
  const qsizetype index = indexOfAdded(files_, fileName);
  if (index < 0) {
    throw Failure(kErrNotListed, QStringLiteral("CGZip::RemoveFile"),
                  QStringLiteral("File is not in Zip List"));
  }
  files_.removeAt(index);
}

int CGZipFiles::MakeZipFile() {
  if (files_.size() > kMaxListEntries) {
    throw Failure(kErrSubscriptOutOfRange, QStringLiteral("CGZipFiles::MakeZipFile"),
                  QStringLiteral("陣列索引超出範圍"));
  }
  codemodule::clearMessage();
  // Encrypted and IncludeSystemFiles are kept for the caller only: archives are never
  // encrypted, and hidden files are never picked up by a wildcard or a folder.
  ZipRun run(rootDirectory_, RecurseFolders(), UpdatingZip());
  return run.run(zipFileName_, files_.mid(1));
}

QString CGZipFiles::GetLastMessage() const {
  return codemodule::lastMessage();
}

}  // namespace varnholt
