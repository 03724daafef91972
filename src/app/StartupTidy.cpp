#include "app/StartupTidy.h"

#include "backup/ExitBackup.h"
#include "common/FileOps.h"
#include "common/ProgramFolder.h"
#include "reporting/ReportFile.h"
#include "reporting/SubordinateFile.h"
#include "spreadsheet/SpreadsheetOutput.h"

namespace varnholt {

void tidyAtStart(const ProgramFolder& folder, const QDateTime& now) {
  ExitBackup::removeLeftovers(folder);
  ReportFile::removeLeftovers(folder);
  SpreadsheetOutput::removeOldWorkbooks(folder, now);
  SubordinateFile::removeLeftovers(folder);
  // Copies the restore program wrote but had not put in place when it was stopped.
  removeStagedCopies(folder.path(ProgramFolder::Place::Database));
  removeStagedCopies(folder.path(ProgramFolder::Place::Rollback, QStringLiteral("TavoBak.zip")));
}

}  // namespace varnholt
