// rollback: restores the database of the Varnholt beside it from a file the user picks.
#include <QApplication>

#include "common/ProgramFolder.h"
#include "common/widgets/Appearance.h"
#include "common/widgets/QtPrompter.h"
#include "common/widgets/WindowSupport.h"
#include "rollback/AgencyKey.h"
#include "rollback/RollbackMessages.h"
#include "rollback/Volumes.h"
#include "rollback/windows/frmRollBack.h"

int main(int argc, char** argv) {
  using namespace varnholt;
  QApplication app(argc, argv);
  QApplication::setApplicationName(rollbackmessages::kProgramName);
  applyTraditionalChineseLook(app);

  QtPrompter prompter(rollbackmessages::kProgramName);
  const ProgramFolder folder = ProgramFolder::ofRunningProgram();
  const AgencyKey key = AgencyKey::read(folder);
  if (!key.settingsRead) {
    prompter.warning(rollbackmessages::settingsFileUnread(), rollbackmessages::kTitle);
  }

  frmRollBack window(folder, key.mode(), mountedVolumes(folder), prompter);
  window.show();
  centreOnScreen(window);
  window.exec();
  return 0;
}
