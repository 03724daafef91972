// Varnholt: the monthly report of expenditure by object classification.
#include <QApplication>

#include "common/ProgramFolder.h"
#include "common/widgets/Appearance.h"
#include "common/widgets/QtPrompter.h"
#include "store/Startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Varnholt"));
  varnholt::applyTraditionalChineseLook(app);

  varnholt::QtPrompter prompter(QStringLiteral("Varnholt"));
  varnholt::Startup startup(varnholt::ProgramFolder::ofRunningProgram(), prompter);
  const std::unique_ptr<varnholt::Session> session = startup.open();
  if (!session) return 0;  // the database was restored; the user starts again
  return 0;
}
