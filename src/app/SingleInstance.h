#pragma once

#include <QString>

namespace varnholt {

class Prompter;
class ProgramFolderLock;

// Takes the program folder's lock for this run of Varnholt. When it cannot be had the user is
// told why (AlertBeep, warning box titled "訊息": another program holds it, or the lock file
// cannot be made) and false is returned: the program then ends without touching the database.
bool claimProgramFolder(ProgramFolderLock& lock, Prompter& prompter);

// The warning when another program holds the lock.
QString alreadyRunningMessage();

// The warning when the lock file cannot be made, naming the reason.
QString lockUnavailableMessage(const ProgramFolderLock& lock);

}  // namespace varnholt
