#pragma once

#include <QString>

namespace varnholt {

class Prompter;
class ProgramFolderLock;

// Takes the program folder's lock for this run of Varnholt. When another program holds it,
// the user is told (AlertBeep, warning box titled "訊息") and false is returned: the program
// then ends without touching the database.
bool claimProgramFolder(ProgramFolderLock& lock, Prompter& prompter);

// The text of that warning.
QString alreadyRunningMessage();

}  // namespace varnholt
