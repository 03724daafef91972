/*
 * Saves a workbook for the user's spreadsheet program and opens it. present makes sure TEMP
 * exists, claims a unique name there through QTemporaryFile, writes the .xlsx to that path and
 * opens it through the desktop. removeOldWorkbooks later deletes files of the same name pattern
 * once they are a day old.
 */
#include "spreadsheet/SpreadsheetOutput.h"

#include <QTemporaryFile>

#include "common/Desktop.h"
#include "common/Failure.h"
#include "common/FileOps.h"
#include "common/ProgramFolder.h"
#include "common/Prompter.h"
#include "spreadsheet/XlsxFile.h"

namespace varnholt {

namespace {

// The name of every workbook handed to the spreadsheet program; QTemporaryFile fills in the X.
const QString kWorkbookTemplate = QStringLiteral("varnholt-XXXXXX.xlsx");

}  // namespace

bool SpreadsheetOutput::databasePresent() {
  if (folder_.exists(ProgramFolder::Place::Database)) return true;
  prompter_.inform(kDatabaseMissingText);
  return false;
}

QString SpreadsheetOutput::present(const Workbook& workbook) {
  QString path;
  try {
    if (!folder_.ensureFolder(ProgramFolder::Place::Temp)) {
      throw failures::pathNotFound(QStringLiteral("SpreadsheetOutput"),
                                   folder_.path(ProgramFolder::Place::Temp));
    }
    // The name is taken by creating the file, so two workbooks never share one.
    QTemporaryFile file(folder_.path(ProgramFolder::Place::Temp) + QLatin1Char('/') +
                        kWorkbookTemplate);
    // Auto-removal is off because the file must outlive this scope for the spreadsheet program to
    // read it.
    file.setAutoRemove(false);
    if (!file.open()) {
      throw failures::fileAccess(QStringLiteral("SpreadsheetOutput"), file.fileTemplate());
    }
    path = file.fileName();
    // The handle is closed before writeXlsx writes the file by its path.
    file.close();
    writeXlsx(workbook, path);
  } catch (const Failure& failure) {
    // Once a name has been claimed, a failure removes the empty or partial file.
    if (!path.isEmpty()) QFile::remove(path);
    prompter_.inform(failureShortText(failure));
    return {};
  }
  open(path);
  return path;
}

bool SpreadsheetOutput::open(const QString& path) {
  if (desktop_.openFile(path)) return true;
  prompter_.alertWarning(QStringLiteral("無法啟動試算表軟體，請自行開啟下列檔案：\r\n\r\n") + path);
  return false;
}

void SpreadsheetOutput::removeOldWorkbooks(const ProgramFolder& folder, const QDateTime& now) {
  const QDateTime dayBefore = now.addDays(-1);
  // A file counts as old when it was last modified before `now` minus one day: with now at 10:00,
  // files written before 10:00 the day before are removed.
  removeLeftovers(folder.path(ProgramFolder::Place::Temp),
                  QStringLiteral("varnholt-[0-9a-z]{6}\\.xlsx"), LeftoverKind::Files,
                  [&dayBefore](const QFileInfo& file) { return file.lastModified() < dayBefore; });
}

}  // namespace varnholt
