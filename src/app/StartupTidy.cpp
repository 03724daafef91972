#include "app/StartupTidy.h"

#include "backup/ExitBackup.h"
#include "common/ProgramFolder.h"
#include "reporting/ReportFile.h"
#include "spreadsheet/SpreadsheetOutput.h"

namespace varnholt {

void tidyAtStart(const ProgramFolder& folder, const QDateTime& now) {
  ExitBackup::removeLeftovers(folder);
  ReportFile::removeLeftovers(folder);
  SpreadsheetOutput::removeOldWorkbooks(folder, now);
}

}  // namespace varnholt
