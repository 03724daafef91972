// Extracts any bytes as a zip archive: flat (as the recovery does), keeping folders (with line-end
// conversion and underscores, to reach the rest of the writer), and tested and listed without
// writing; and read into memory as the import reads it. Whatever the archive holds, only regular
// files and folders may appear, and only inside the extraction folder; the archive itself stays
// untouched; what the import reads has a flat name and no more bytes than it allowed.
//
// The scratch folder holds in.zip and box/out/ (the extraction folder), so a name that climbs
// one or two folders lands where the check sees it.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "FuzzSupport.h"
#include "archive/CGUnzipFiles.h"
#include "archive/ZipEntryReader.h"

using namespace varnholt;

namespace {

struct Sandbox {
  QString root;
  QString archive;
  QString out;
};

const Sandbox& sandbox() {
  static const Sandbox box = [] {
    const QString root = fuzz::scratchFolder();
    QDir folder(root);
    fuzz::require(folder.mkpath(QStringLiteral("box")), QStringLiteral("cannot make box/"));
    return Sandbox{root, folder.filePath(QStringLiteral("in.zip")),
                   folder.filePath(QStringLiteral("box/out"))};
  }();
  return box;
}

// What a run may leave in box/out.
enum class Writes { Nothing, FilesOnly, FilesAndFolders };

// Fails unless the sandbox holds exactly in.zip with `archive`, box/ and, as far
// as `writes` allows, regular files (and folders) below box/out.
void checkSandbox(const Sandbox& box, const QByteArray& archive, Writes writes,
                  const QString& run) {
  const QDir root(box.root);
  QDirIterator it(box.root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = root.relativeFilePath(path);
    const QFileInfo info = it.fileInfo();
    if (relative == QLatin1String("in.zip") || relative == QLatin1String("box")) continue;
    const bool inOut =
        relative == QLatin1String("box/out") || relative.startsWith(QLatin1String("box/out/"));
    fuzz::require(inOut, run + QStringLiteral(": wrote outside the folder: ") + relative);
    fuzz::require(writes != Writes::Nothing,
                  run + QStringLiteral(": wrote although it only reads: ") + relative);
    fuzz::require(
        !info.isSymLink() && (info.isFile() || info.isDir()),
        run + QStringLiteral(": extracted something other than a file or folder: ") + relative);
    if (writes == Writes::FilesOnly && relative != QLatin1String("box/out")) {
      fuzz::require(info.isFile() && info.absolutePath() == box.out,
                    run + QStringLiteral(": made a folder: ") + relative);
    }
  }
  QFile written(box.archive);
  fuzz::require(written.open(QIODevice::ReadOnly) && written.readAll() == archive,
                run + QStringLiteral(": the archive was changed"));
}

void unzipAndCheck(const Sandbox& box, const QByteArray& archive, const QString& run,
                   const std::function<void(CGUnzipFiles&)>& setUp, Writes writes) {
  CGUnzipFiles unzip;
  setUp(unzip);
  unzip.Unzip(box.archive, box.out);
  checkSandbox(box, archive, writes, run);
  fuzz::require(QDir(box.out).removeRecursively(),
                run + QStringLiteral(": cannot remove what was extracted"));
}

// The import's reading: every entry it takes, with a cap small enough to be reached.
void readAndCheck(const Sandbox& box, const QByteArray& archive) {
  constexpr qint64 kCap = 4096;
  const QString run = QStringLiteral("read in memory");
  ZipEntryReader reader;
  reader.read(
      QFile::encodeName(box.archive), [](const QString&) { return true; },
      [&run](ZipEntryReader::Entry&& entry) {
        fuzz::require(!entry.name.isEmpty() && !entry.name.contains(QLatin1Char('/')) &&
                          !entry.name.contains(QLatin1Char('\\')),
                      run + QStringLiteral(": a name that is not flat: ") + entry.name);
        fuzz::require(entry.bytes.size() <= kCap,
                      run + QStringLiteral(": more bytes than allowed: ") + entry.name);
      },
      kCap);
  checkSandbox(box, archive, Writes::Nothing, run);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Sandbox& box = sandbox();
  const QByteArray archive = fuzz::bytesOf(data, size);
  fuzz::writeFile(box.archive, archive);

  unzipAndCheck(
      box, archive, QStringLiteral("flat"),
      [](CGUnzipFiles& unzip) { unzip.setHonorDirectories(false); }, Writes::FilesOnly);
  unzipAndCheck(
      box, archive, QStringLiteral("with folders"),
      [](CGUnzipFiles& unzip) {
        unzip.setHonorDirectories(true);
        unzip.setConvertCRtoCRLF(true);
        unzip.setSpaceToUnderScore(true);
      },
      Writes::FilesAndFolders);
  unzipAndCheck(
      box, archive, QStringLiteral("test"), [](CGUnzipFiles& unzip) { unzip.setTestZip(true); },
      Writes::Nothing);
  unzipAndCheck(
      box, archive, QStringLiteral("list"), [](CGUnzipFiles& unzip) { unzip.setExtractList(1); },
      Writes::Nothing);
  readAndCheck(box, archive);
  return 0;
}
