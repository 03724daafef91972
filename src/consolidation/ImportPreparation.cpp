#include "consolidation/ImportPreparation.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "archive/ZipEntryReader.h"
#include "common/Cp950.h"
#include "common/Failure.h"
#include "common/ProgramFolder.h"
#include "common/Prompter.h"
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

void removeFile(const QByteArray& path) {
  ::unlink(path.constData());
}

[[noreturn]] void pathNotFound(const QString& path) {
  throw Failure(76, QStringLiteral("frmB1"), QStringLiteral("Path not found: ") + path);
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
  for (const FolderEntry& entry : filesOf(temp)) removeFile(entry.path);

  ImportPlan plan;
  const ImportRules rules(session_.agency.code, session_.upperConsolidator, chosenMonth_,
                          SubordinatePeriods::read(session_.db()));
  std::vector<FolderEntry> archives;
  for (FolderEntry& entry : filesOf(folder.path(Place::Download))) {
    if (entry.regular && rules.acceptsArchive(entry.name)) {
      archives.push_back(std::move(entry));
    } else {
      removeFile(entry.path);
    }
  }
  if (archives.empty()) return plan;

  plan.scratchPath = temp + QLatin1Char('/') + kScratchName;
  QFile scratch(plan.scratchPath);
  if (!scratch.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    throw Failure(75, QStringLiteral("frmB1"),
                  QStringLiteral("Path/File access error: ") + plan.scratchPath);
  }

  // By name ignoring case: the file's place in the scratch file and every archive that held it.
  struct Found {
    ImportPlan::TableFile file;
    std::set<size_t> archives;
  };
  std::map<QString, Found> found;
  bool anyText = false;
  ZipEntryReader reader;
  for (size_t a = 0; a < archives.size(); ++a) {
    const int result = reader.read(
        archives[a].path,
        [&](const QString& name) {
          if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) return false;
          anyText = true;
          return rules.acceptedTableFile(name).has_value();
        },
        [&](ZipEntryReader::Entry&& entry) {
          const qint64 offset = scratch.pos();
          if (scratch.write(entry.bytes) != entry.bytes.size()) {
            throw Failure(75, QStringLiteral("frmB1"),
                          QStringLiteral("Path/File access error: ") + plan.scratchPath);
          }
          Found& slot = found[entry.name.toLower()];
          slot.file = {entry.name, *rules.acceptedTableFile(entry.name), offset,
                       entry.bytes.size()};
          slot.archives.insert(a);
        },
        kMaxTableFileSize);
    if (result != 0) prompter_.inform(reader.message());
  }
  if (!scratch.flush()) {
    throw Failure(75, QStringLiteral("frmB1"),
                  QStringLiteral("Path/File access error: ") + plan.scratchPath);
  }
  scratch.close();

  std::vector<int> lastFile(archives.size(), -1);
  for (auto& [lowerName, slot] : found) {
    const int index = static_cast<int>(plan.files.size());
    plan.files.push_back(std::move(slot.file));
    for (size_t a : slot.archives) lastFile[a] = index;
  }
  for (size_t a = 0; a < archives.size(); ++a) {
    if (lastFile[a] < 0) {
      removeFile(archives[a].path);  // nothing in it to import
    } else {
      plan.archives.push_back({archives[a].path, lastFile[a]});
    }
  }
  std::sort(plan.archives.begin(), plan.archives.end(),
            [](const ImportPlan::Archive& x, const ImportPlan::Archive& y) {
              return x.lastFile < y.lastFile;
            });
  if (plan.files.empty()) {
    QFile::remove(plan.scratchPath);
    plan.outcome = anyText ? ImportPlan::Outcome::NoTableFile : ImportPlan::Outcome::NoArchive;
  } else {
    plan.outcome = ImportPlan::Outcome::Ready;
  }
  return plan;
}

}  // namespace varnholt
