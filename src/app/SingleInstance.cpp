/*
 * Tries the program folder's lock and, on refusal, warns with one of two texts. HeldElsewhere gets
 * the "already running" text; every other refusal gets a text built from the lock's refusal.
 */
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

QString lockUnavailableMessage(const ProgramFolderLock& lock) {
  using Refusal = ProgramFolderLock::Refusal;
  QString reason;
  // NotAFile names the lock path, and both folder refusals name the folder. FolderMissing alone
  // carries no advice line, and HeldElsewhere shares the general text with Unknown.
  switch (lock.refusal()) {
    case Refusal::NotAFile:
      reason = QStringLiteral("　鎖定檔的位置已有同名的資料夾或其他項目，不是檔案：\r\n　") +
               lock.path() + QStringLiteral("\r\n\r\n　請將它移除或更名後，再進入系統。");
      break;
    case Refusal::FolderNotWritable:
      reason = QStringLiteral("　程式資料夾無法寫入（權限不足）：\r\n　") + lock.folder() +
               QStringLiteral("\r\n\r\n　請開放此資料夾的寫入權限後，再進入系統。");
      break;
    case Refusal::FolderMissing:
      reason = QStringLiteral("　程式資料夾不存在或不是資料夾：\r\n　") + lock.folder();
      break;
    case Refusal::HeldElsewhere:
    case Refusal::Unknown:
      reason = QStringLiteral("　無法建立鎖定檔：\r\n　") + lock.path() +
               QStringLiteral("\r\n\r\n　請確認程式資料夾可以寫入後，再進入系統。");
      break;
  }
  // Every reason is put under the same heading that the program cannot start.
  return QStringLiteral("　Varnholt 無法啟動！\r\n\r\n") + reason;
}

bool claimProgramFolder(ProgramFolderLock& lock, Prompter& prompter) {
  if (lock.tryLock()) return true;
  prompter.alertWarning(lock.refusal() == ProgramFolderLock::Refusal::HeldElsewhere
                            ? alreadyRunningMessage()
                            : lockUnavailableMessage(lock));
  return false;
}

}  // namespace varnholt
