#pragma once

#include <QDateTime>

namespace varnholt {

class ProgramFolder;

// Removes what earlier runs of the program left in its folders and no longer need: the working
// copies and partial files of interrupted exit backups, report runs, subordinate files and
// restores, and the workbooks handed to the spreadsheet program more than a day before `now`. Only
// the holder of the program folder's lock may call it.
void tidyAtStart(const ProgramFolder& folder, const QDateTime& now);

}  // namespace varnholt
