#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "consolidation/ImportRules.h"
#include "consolidation/ImportScratch.h"

namespace varnholt {

class Prompter;
class Session;

// What the import of one month found in DOWNLOAD: the table files to read, in the order of the
// run, and the archives they came from.
//
// The table files are not written into DOWNLOAD one by one: their contents wait in memory (or,
// beyond a budget, in a single scratch file in DOWNLOAD/TEMP, which every preparation empties),
// and the archives stay in DOWNLOAD until the run has stored every table file they hold. So a
// run that is cut short, or never started, loses nothing: the archives are read again next time.
struct ImportPlan {
  enum class Outcome {
    Ready,        // table files to import
    NoArchive,    // "查無可匯入的壓縮檔": no archive, or none holding a text file
    NoTableFile,  // "查無可匯入的資料表": text files, but none the import takes
  };

  struct TableFile {
    QString name;  // as stored in its archive ("370013B.TXT")
    TableFileName parts;
    qint64 offset = 0;  // of its bytes in `scratch`
    qint64 size = 0;
  };

  struct Archive {
    QByteArray path;   // in the spelling of the file system
    int lastFile = 0;  // the last file of the run it holds (an index into `files`)
  };

  Outcome outcome = Outcome::NoArchive;
  std::vector<TableFile> files;            // in name order, one per name ignoring case
  std::vector<Archive> archives;           // those holding files of the run
  std::shared_ptr<ImportScratch> scratch;  // the table files' bytes
};

// The preparation of the import window for the chosen month: makes DOWNLOAD and DOWNLOAD/TEMP
// where missing and empties TEMP; deletes every file of DOWNLOAD that is not an archive the import
// takes (ImportRules), reads the text files out of the others (flat; an archive that cannot be
// read is reported with the archiver's message and deleted, as is one that holds nothing to
// import) and keeps the table files the import takes. Where a name occurs in more than one
// archive, the archive read last gives the file, as a flat extraction would.
//
// Names of DOWNLOAD that a desktop of the Traditional Chinese code page wrote are decoded as
// CP950 where they are not UTF-8; files are deleted by the bytes the disk knows them by.
class ImportPreparation {
 public:
  ImportPreparation(Session& session, Prompter& prompter, int chosenMonth);

  // Raises Failure when a folder cannot be made or the scratch file cannot be written.
  ImportPlan prepare();

  // A table file larger than this is not one the report writer made (a month table of thousands
  // of agencies takes well under a megabyte); it is skipped with the archiver's message.
  static constexpr qint64 kMaxTableFileSize = qint64{16} << 20;

 private:
  Session& session_;
  Prompter& prompter_;
  int chosenMonth_;
};

}  // namespace varnholt
