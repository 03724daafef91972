/*
 * Builds the texts of the restore program's boxes from fixed sentences, system error numbers and
 * the details of files. Lines are joined with CR LF. Most warnings start with two empty lines and
 * end with full-width spaces as padding. copyFailed and generalError end with the support contact
 * lines.
 */
#include "rollback/RollbackMessages.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <cstring>

#include "common/Failure.h"
#include "common/SupportContacts.h"

namespace varnholt::rollbackmessages {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Where to turn with a code the program cannot explain.
QString supportLines() {
  // The second line is indented by twelve ideographic spaces so its name lines up under the one on
  // the first line.
  return QStringLiteral("請將上述代碼與訊息通知　Marlvex") + kCrLf + QString(12, QChar(0x3000)) +
         QStringLiteral("Orsenne") + kCrLf + kCrLf + QStringLiteral("支援服務：") +
         support::kTelephone + QStringLiteral(" 轉 11") + kCrLf + kCrLf +
         QStringLiteral("電子郵件信箱：") + support::kEmail;
}

QString systemErrorText(int systemError) {
  // Common copy errors map to fixed sentences: ENOENT and ENOTDIR share one, as do EACCES and
  // EPERM. Any other number falls back to a generic sentence with strerror's text in parentheses.
  switch (systemError) {
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("找不到指定的檔案。");
    case EISDIR:
      return QStringLiteral("指定的是資料夾，不是檔案。");
    case EACCES:
    case EPERM:
      return QStringLiteral("存取被拒。");
    case ENOSPC:
      return QStringLiteral("磁碟空間不足。");
    case EROFS:
      return QStringLiteral("磁碟為唯讀，無法寫入。");
    default:
      return QStringLiteral("無法讀取來源檔案或磁碟。（") +
             QString::fromLocal8Bit(std::strerror(systemError)) + QStringLiteral("）");
  }
}

QString fileDescription(const QString& path) {
  const QFileInfo info(path);
  // The text gives the absolute path with native separators, the size grouped by the user's locale
  // (1048576 reads 1,048,576 in an English one) and the modification time to the second.
  return QStringLiteral("　　") + QDir::toNativeSeparators(info.absoluteFilePath()) + kCrLf +
         QStringLiteral("　　大小：") + QLocale().toString(info.size()) +
         QStringLiteral(" 位元組") + kCrLf + QStringLiteral("　　修改日期：") +
         info.lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

}  // namespace

QString settingsFileUnread() {
  return kCrLf + kCrLf + QStringLiteral("注意：無法讀取設定備份檔 BACKUP/WHO.TXT,　　") + kCrLf +
         kCrLf + QStringLiteral("　　　將以資料庫檔案（*.mdb）回復資料...");
}

QString closeVarnholtFirst() {
  return kCrLf + kCrLf + QStringLiteral("注意：請先結束Varnholt...　　");
}

QString databaseInUse() {
  return kCrLf + kCrLf + QStringLiteral("注意：檔案開啟中無法回復資料,　　") + kCrLf + kCrLf +
         QStringLiteral("　　　請先結束Varnholt...");
}

QString driveNotReady() {
  return kCrLf + kCrLf + QStringLiteral("注意：周邊設備無法使用 !!　　") + kCrLf + kCrLf + kCrLf +
         QStringLiteral("　　　請檢查來源碟機...");
}

QString copyFailed(int systemError) {
  // The error number appears as a bare decimal ahead of the support lines.
  return kCrLf + kCrLf + QStringLiteral("DLL系統錯誤代碼：") + QString::number(systemError) +
         kCrLf + kCrLf + kCrLf + supportLines();
}

QString copyError(const QString& source, int systemError) {
  // An empty source shows a placeholder phrase instead of an empty name.
  const QString name =
      source.isEmpty() ? QStringLiteral("（未指定檔案）") : QDir::toNativeSeparators(source);
  return QStringLiteral("無法複製 ") + name + QStringLiteral("：") + kCrLf + kCrLf +
         systemErrorText(systemError);
}

QString confirmReplace(const QString& target, const QString& source) {
  // Only the target's file name heads the question; both files are then described in full, the
  // existing one first.
  return QStringLiteral("此資料夾已經包含名為 '") + QFileInfo(target).fileName() +
         QStringLiteral("' 的檔案。") + kCrLf + kCrLf + QStringLiteral("您要將現有的檔案") + kCrLf +
         kCrLf + fileDescription(target) + kCrLf + kCrLf + QStringLiteral("取代成這一個嗎？") +
         kCrLf + kCrLf + fileDescription(source);
}

QString notADatabase(bool fromArchive) {
  return kCrLf + kCrLf +
         (fromArchive ? QStringLiteral("注意：備份檔內的 tavo.mdb 不是本系統的資料庫,　　")
                      : QStringLiteral("注意：所選檔案不是本系統的資料庫,　　")) +
         kCrLf + kCrLf + QStringLiteral("　　　資料未回復，請確認來源檔案...");
}

QString cancelled() {
  return QStringLiteral("作業中止...　　");
}

QString restored() {
  return QStringLiteral("資料回復完成...　　");
}

QString generalError(const Failure& failure, bool fromRestoreButton) {
  // The failure's code lines come first. DatabaseRestore passes true from run and false from
  // extractArchive, so only failures outside extraction get the line asking to check the source.
  QString text = kCrLf + kCrLf + failureCodeLines(failure) + kCrLf + kCrLf + kCrLf;
  if (fromRestoreButton) {
    text += QStringLiteral("請確認　來源磁碟目錄...　　") + kCrLf + kCrLf + kCrLf;
  }
  return text + supportLines();
}

}  // namespace varnholt::rollbackmessages
