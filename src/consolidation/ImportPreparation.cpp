#include "consolidation/ImportPreparation.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "archive/CodeModule.h"
#include "archive/ZipEntryReader.h"
#include "common/Cp950.h"
#include "common/Failure.h"
#include "common/ProgramFolder.h"
#include "common/Prompter.h"
#include "consolidation/FileRemoval.h"
#include "consolidation/SideBySide.h"
#include "store/Session.h"

namespace varnholt {

namespace {

const QString kScratchName = QStringLiteral("import-tables.tmp");

struct FolderEntry {
  QString name;     // decoded
  QByteArray path;  // as the file system knows it
  bool regular = false;
};

QString decodedName(const QByteArray& raw) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(raw);
  return utf8.hasError() ? cp950::decode(raw) : text;
}

// The entries of a folder other than folders, in name order ignoring case.
std::vector<FolderEntry> filesOf(const QString& folder) {
  std::vector<FolderEntry> entries;
  const QByteArray base = QFile::encodeName(folder);
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(base.constData()), closedir);
  if (!dir) return entries;
  while (const dirent* entry = readdir(dir.get())) {
    const QByteArray raw(entry->d_name);
    if (raw == "." || raw == "..") continue;
    const QByteArray path = base + '/' + raw;
    struct stat info;
    if (lstat(path.constData(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
    entries.push_back({decodedName(raw), path, S_ISREG(info.st_mode)});
  }
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
    const int c = a.name.compare(b.name, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a.path < b.path;
  });
  return entries;
}

// A name in lower case, as UTF-8 bytes: names of table files are plain ASCII.
std::string lowerName(const QString& name) {
  std::string bytes = name.toStdString();
  for (char& c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return name.toLower().toStdString();
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return bytes;
}

// What one archive holds for the import: read on any thread.
struct ArchiveContents {
  struct File {
    std::string key;  // the name in lower case
    QString name;
    TableFileName parts;
    qint64 offset = 0;  // of its bytes in `bytes`
    qint64 size = 0;
  };
  int result = 0;
  QString problems;      // the archiver's lines, when result is not 0
  bool anyText = false;  // whether it holds a text file at all
  std::vector<File> files;
  QByteArray bytes;  // the files' bytes, one after the other
};

ArchiveContents readArchive(const QByteArray& path, const ImportRules& rules) {
  ArchiveContents contents;
  std::optional<TableFileName> wantedParts;  // of the entry the reader asked about last
  ZipEntryReader reader;
  contents.result = reader.read(
      path,
      [&](const QString& name) {
        if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) return false;
        contents.anyText = true;
        wantedParts = rules.acceptedTableFile(name);
        return wantedParts.has_value();
      },
      [&](ZipEntryReader::Entry&& entry) {
        contents.files.push_back({lowerName(entry.name), std::move(entry.name), *wantedParts,
                                  contents.bytes.size(), entry.bytes.size()});
        contents.bytes.append(entry.bytes);
      },
      ImportPreparation::kMaxTableFileSize);
  if (contents.result != 0) contents.problems = reader.problems().trimmed();
  return contents;
}

[[noreturn]] void pathNotFound(const QString& path) {
  throw failures::pathNotFound(QStringLiteral("frmB1"), path);
}

}  // namespace

ImportPreparation::ImportPreparation(Session& session, Prompter& prompter, int chosenMonth)
    : session_(session), prompter_(prompter), chosenMonth_(chosenMonth) {}

ImportPlan ImportPreparation::prepare() {
  using Place = ProgramFolder::Place;
  const ProgramFolder& folder = session_.folder();
  if (!folder.ensureFolder(Place::Download)) pathNotFound(folder.path(Place::Download));
  if (!folder.ensureFolder(Place::DownloadTemp)) pathNotFound(folder.path(Place::DownloadTemp));
  const QString temp = folder.path(Place::DownloadTemp);
  std::vector<QByteArray> leftovers;
  for (const FolderEntry& entry : filesOf(temp)) leftovers.push_back(entry.path);
  removeFiles(leftovers);

  ImportPlan plan;
  const ImportRules rules(session_.agency.code, session_.upperConsolidator, chosenMonth_,
                          SubordinatePeriods::read(session_.db()));
  std::vector<FolderEntry> archives;
  std::vector<QByteArray> rejected;
  for (FolderEntry& entry : filesOf(folder.path(Place::Download))) {
    if (entry.regular && rules.acceptsArchive(entry.name)) {
      archives.push_back(std::move(entry));
    } else {
      rejected.push_back(entry.path);
    }
  }
  removeFiles(rejected);
  if (archives.empty()) return plan;

  plan.scratch = std::make_shared<ImportScratch>(temp + QLatin1Char('/') + kScratchName);

  // Every file read, in the order read, with the archive it came from.
  struct Found {
    std::string key;  // the name in lower case
    ImportPlan::TableFile file;
    size_t archive = 0;
  };
  std::vector<Found> found;
  bool anyText = false;
  // Archives are read on every processor, a batch at a time, and taken in name order here, so
  // that the outcome is that of reading them one after the other.
  const size_t threads = std::min<size_t>(processorCount(), 8);
  const size_t batchSize = 16 * threads;
  std::vector<ArchiveContents> taking(batchSize);
  for (size_t first = 0; first < archives.size(); first += batchSize) {
    const size_t count = std::min(batchSize, archives.size() - first);
    forEachSideBySide(count, threads,
                      [&](size_t k) { taking[k] = readArchive(archives[first + k].path, rules); });
    for (size_t k = 0; k < count; ++k) {
      const size_t a = first + k;
      ArchiveContents& contents = taking[k];
      anyText = anyText || contents.anyText;
      const qint64 start =
          contents.files.empty() ? 0 : plan.scratch->append(std::move(contents.bytes));
      for (ArchiveContents::File& entry : contents.files) {
        found.push_back({std::move(entry.key),
                         {std::move(entry.name), entry.parts, start + entry.offset, entry.size},
                         a});
      }
      if (contents.result != 0) {
        codemodule::clearMessage();
        if (!contents.problems.isEmpty()) codemodule::appendMessage(contents.problems);
        prompter_.inform(codemodule::unzipFailureText(
            QStringLiteral("無法讀取壓縮檔 ") + archives[a].name, contents.result));
      }
      contents = {};
    }
  }

  // The run takes the files in name order, as the folder would list them (the names compared as
  // bytes, which is quicker than as text and gives the same order), one per name ignoring case:
  // that of the archive read last, as a flat extraction would leave it. Archives are read in name
  // order and the report writer stores its files in name order, so they mostly come sorted.
  const auto byKey = [](const Found& x, const Found& y) { return x.key < y.key; };
  if (!std::is_sorted(found.begin(), found.end(), byKey)) {
    std::stable_sort(found.begin(), found.end(), byKey);
  }
  // The last file of the run each archive holds: a file replaced by a later archive's counts too,
  // so that the archive is consumed only once that name is stored.
  std::vector<int> lastFile(archives.size(), -1);
  for (size_t place = 0; place < found.size();) {
    size_t end = place + 1;
    while (end < found.size() && found[end].key == found[place].key) ++end;
    const int index = static_cast<int>(plan.files.size());
    plan.files.push_back(std::move(found[end - 1].file));
    for (; place < end; ++place) lastFile[found[place].archive] = index;
  }
  std::vector<QByteArray> useless;  // nothing in them to import
  for (size_t a = 0; a < archives.size(); ++a) {
    if (lastFile[a] < 0) {
      useless.push_back(archives[a].path);
    } else {
      plan.archives.push_back({archives[a].path, lastFile[a]});
    }
  }
  removeFiles(useless);
  std::sort(plan.archives.begin(), plan.archives.end(),
            [](const ImportPlan::Archive& x, const ImportPlan::Archive& y) {
              return x.lastFile < y.lastFile;
            });
  if (plan.files.empty()) {
    plan.scratch.reset();
    plan.outcome = anyText ? ImportPlan::Outcome::NoTableFile : ImportPlan::Outcome::NoArchive;
  } else {
    plan.outcome = ImportPlan::Outcome::Ready;
  }
  return plan;
}

}  // namespace varnholt
