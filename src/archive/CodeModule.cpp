/*
 * Keeps the one message text that the archive classes share, turns zip and unzip result numbers
 * into text for a message box, and lets pending events run no more often than a fixed interval.
 * clearMessage, appendMessage and lastMessage all work on the same function-local string. So a
 * failure text from zipFailureText or unzipFailureText quotes whatever was appended since the last
 * clear, and it has to be built before the next archive call clears it.
 */
#include "archive/CodeModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>

namespace varnholt::codemodule {

namespace {

// One text for the whole program: the archive classes are used on the user-interface thread
// only, and GetLastMessage of either class must see what the other one reported last.
QString& sharedMessage() {
  // A function-local static is created on first use, so the text exists before any caller touches
  // it, whatever order globals are initialized in.
  static QString text;
  return text;
}

// How often the pump lets pending events run while an archive is being written or read.
constexpr qint64 kPumpIntervalMs = 40;

// The shared messages are trimmed so that the newline appendMessage adds after each line does not
// end up just inside the closing parenthesis.
QString failureText(const QString& what, const QString& meaning, int result) {
  return what + QStringLiteral("：") + meaning + QStringLiteral("（錯誤代碼：") +
         QString::number(result) + QStringLiteral("）\r\n\r\n（") + sharedMessage().trimmed() +
         QStringLiteral("）");
}

}  // namespace

void clearMessage() {
  sharedMessage().clear();
}

void appendMessage(const QString& line) {
  QString& text = sharedMessage();
  text += line;
  text += QLatin1Char('\n');
}

QString lastMessage() {
  return sharedMessage();
}

QString zipFailureText(const QString& what, int result) {
  static const QHash<int, QString> meanings{
      {zipresult::kBadArchive, QStringLiteral("要更新的壓縮檔格式錯誤")},
      {zipresult::kMemory, QStringLiteral("記憶體不足")},
      {zipresult::kInternal, QStringLiteral("壓縮程式發生錯誤")},
      {zipresult::kRead, QStringLiteral("無法讀取要壓縮的檔案")},
      {zipresult::kNothingToDo, QStringLiteral("找不到要壓縮的檔案")},
      {zipresult::kWrite, QStringLiteral("無法寫入壓縮檔（磁碟已滿或讀寫錯誤）")},
      {zipresult::kCreate, QStringLiteral("無法建立壓縮檔")},
      {zipresult::kParameters, QStringLiteral("未指定壓縮檔名稱")},
      {zipresult::kOpen, QStringLiteral("無法開啟要壓縮的檔案")},
  };
  // A result with no entry here, for example 7, gets the generic fallback meaning while its number
  // is still shown.
  return failureText(what, meanings.value(result, QStringLiteral("壓縮失敗")), result);
}

QString unzipFailureText(const QString& what, int result) {
  static const QHash<int, QString> meanings{
      {unzipresult::kWarning, QStringLiteral("部分檔案未解出")},
      {unzipresult::kEntryError, QStringLiteral("壓縮檔內有損壞的檔案")},
      {unzipresult::kSevere, QStringLiteral("壓縮檔已損壞或過大")},
      {unzipresult::kNotFound, QStringLiteral("找不到壓縮檔或無法開啟")},
      {unzipresult::kParameters, QStringLiteral("未指定解壓縮的資料夾")},
      {unzipresult::kNoEntries, QStringLiteral("壓縮檔內沒有檔案")},
      {unzipresult::kDisk, QStringLiteral("無法寫入解出的檔案（磁碟已滿或無法寫入）")},
      {unzipresult::kUnsupported, QStringLiteral("不支援的壓縮或加密方式")},
  };
  return failureText(what, meanings.value(result, QStringLiteral("解壓縮失敗")), result);
}

void processPendingEvents() {
  // Without an application object there is no event loop whose events could be processed.
  if (QCoreApplication::instance() == nullptr) return;
  static QElapsedTimer sinceLastPump;
  // The timer is invalid until the first pump, so the first call always processes events; a later
  // call within 40 ms of the last pump, for example at 25 ms, returns at once.
  if (sinceLastPump.isValid() && sinceLastPump.elapsed() < kPumpIntervalMs) return;
  QCoreApplication::processEvents();
  sinceLastPump.start();
}

}  // namespace varnholt::codemodule
