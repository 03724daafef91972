#include "consolidation/ImportPreparation.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "archive/CodeModule.h"
#include "archive/ZipEntryReader.h"
#include "common/Cp950.h"
#include "common/Failure.h"
#include "common/ProgramFolder.h"
#include "common/Prompter.h"
#include "consolidation/FileRemoval.h"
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

  // By name ignoring case: the file's place in the scratch file and every archive that held it.
  struct Found {
    std::string key;  // the name in lower case
    ImportPlan::TableFile file;
    std::vector<size_t> archives;
  };
  std::vector<Found> found;
  std::unordered_map<std::string, size_t> foundByName;  // lower-case name, place in `found`
  bool anyText = false;
  std::optional<TableFileName> wantedParts;  // of the entry the reader asked about last
  ZipEntryReader reader;
  for (size_t a = 0; a < archives.size(); ++a) {
    const int result = reader.read(
        archives[a].path,
        [&](const QString& name) {
          if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) return false;
          anyText = true;
          wantedParts = rules.acceptedTableFile(name);
          return wantedParts.has_value();
        },
        [&](ZipEntryReader::Entry&& entry) {
          const qint64 offset = plan.scratch->append(entry.bytes);
          std::string key = lowerName(entry.name);
          const auto [place, added] = foundByName.try_emplace(key, found.size());
          if (added) found.push_back({std::move(key), {}, {}});
          Found& slot = found[place->second];
          slot.file = {entry.name, *wantedParts, offset, entry.bytes.size()};
          if (slot.archives.empty() || slot.archives.back() != a) slot.archives.push_back(a);
        },
        kMaxTableFileSize);
    if (result != 0) {
      prompter_.inform(codemodule::unzipFailureText(
          QStringLiteral("無法讀取壓縮檔 ") + archives[a].name, result));
    }
  }

  // The run takes the files in name order, as the folder would list them (the names compared as
  // bytes, which is quicker than as text and gives the same order). Archives are read in name
  // order and the report writer stores its files in name order, so they mostly come sorted.
  std::vector<std::pair<std::string, size_t>> byName;
  byName.reserve(found.size());
  for (size_t place = 0; place < found.size(); ++place) {
    byName.emplace_back(std::move(found[place].key), place);
  }
  if (!std::is_sorted(byName.begin(), byName.end())) std::sort(byName.begin(), byName.end());
  std::vector<int> lastFile(archives.size(), -1);
  for (const auto& [name, place] : byName) {
    Found& slot = found[place];
    const int index = static_cast<int>(plan.files.size());
    plan.files.push_back(std::move(slot.file));
    for (size_t a : slot.archives) lastFile[a] = index;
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
