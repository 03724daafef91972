#include "spreadsheet/SpreadsheetOutput.h"

#include <QTemporaryFile>

#include "common/Desktop.h"
#include "common/Failure.h"
#include "common/ProgramFolder.h"
#include "common/Prompter.h"
#include "spreadsheet/XlsxFile.h"

namespace varnholt {

bool SpreadsheetOutput::databasePresent() {
  if (folder_.exists(ProgramFolder::Place::Database)) return true;
  prompter_.inform(kDatabaseMissingText);
  return false;
}

QString SpreadsheetOutput::present(const Workbook& workbook) {
  QString path;
  try {
    if (!folder_.ensureFolder(ProgramFolder::Place::Temp)) {
      throw Failure(76, QStringLiteral("SpreadsheetOutput"),
                    QStringLiteral("Path not found: ") + folder_.path(ProgramFolder::Place::Temp));
    }
    // The name is taken by creating the file, so two workbooks never share one.
    QTemporaryFile file(folder_.path(ProgramFolder::Place::Temp) +
                        QStringLiteral("/varnholt-XXXXXX.xlsx"));
    file.setAutoRemove(false);
    if (!file.open()) {
      throw Failure(75, QStringLiteral("SpreadsheetOutput"),
                    QStringLiteral("Path/File access error: ") + file.fileTemplate());
    }
    path = file.fileName();
    file.close();
    writeXlsx(workbook, path);
  } catch (const Failure& failure) {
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

}  // namespace varnholt
