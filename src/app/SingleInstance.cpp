#include "app/SingleInstance.h"

#include "common/Prompter.h"
#include "store/ProgramFolderLock.h"

namespace varnholt {

QString alreadyRunningMessage() {
  return QStringLiteral(
      "　Varnholt 已在執行中！\r\n\r\n"
      "　同一資料庫不可同時開啟兩次，\r\n"
      "　請使用已開啟的系統視窗，或將其結束後再進入系統。");
}

bool claimProgramFolder(ProgramFolderLock& lock, Prompter& prompter) {
  if (lock.tryLock()) return true;
  prompter.alertWarning(alreadyRunningMessage());
  return false;
}

}  // namespace varnholt
