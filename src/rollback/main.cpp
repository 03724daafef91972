// rollback: restores the database of the Varnholt beside it from a file the user picks.
#include <QApplication>

#include "common/ProgramFolder.h"
#include "common/widgets/Appearance.h"
#include "common/widgets/GuardedApplication.h"
#include "common/widgets/QtPrompter.h"
#include "common/widgets/WindowSupport.h"
#include "rollback/AgencyKey.h"
#include "rollback/RollbackMessages.h"
#include "rollback/Volumes.h"
#include "rollback/windows/frmRollBack.h"

int main(int argc, char** argv) {
  using namespace varnholt;
  QtPrompter prompter(rollbackmessages::kProgramName);  // outlives the application it serves
  GuardedApplication app(argc, argv);
  QApplication::setApplicationName(rollbackmessages::kProgramName);
  applyTraditionalChineseLook(app);
  // A failure that a handler lets through is shown, and the window goes on.
  app.setPrompter(&prompter);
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
