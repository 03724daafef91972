/*
 * Builds the report mail's subject and one-line body from the session, then hands them, with the
 * archive path, to the desktop. It does this either as a composed message or as a percent-encoded
 * mailto link. send checks the UPLOAD folder, the month text and the archive name first. Any
 * Failure raised on the way ends in the manual-steps warning, including the one raised when no
 * program takes the mail. Only after the mail is prepared is the archive copied to BACKUP and, for
 * a consolidating agency, the ErrLog table emptied; the chooser and top-menu tags are cleared on
 * every path.
 */
#include "reporting/MailDispatch.h"

#include <QFileInfo>
#include <QUrl>

#include "common/Desktop.h"
#include "common/Failure.h"
#include "common/FileOps.h"
#include "common/ProgramFolder.h"
#include "common/Prompter.h"
#include "store/AgencyKind.h"
#include "store/Database.h"
#include "store/MonthText.h"
#include "store/Session.h"

namespace varnholt {

namespace {

const QString kCr = QStringLiteral("\r");
// Five full-width spaces separate the fields of the body, which stays on a single line.
const QString kWideGap = QStringLiteral("　　　　　");

// The first sentence depends on the way that failed; the six numbered steps are the same for both
// ways.
QString manualSteps(MailDispatch::Way way) {
  const QString first =
      way == MailDispatch::Way::MailProgram
          ? QStringLiteral(
                "注意：無法由系統中啟動【MS Outlook】郵件軟體，請您依下列步驟手動報送。謝謝！")
          : QStringLiteral(
                "注意：無法由系統中啟動【MS Outlook Express、LiveMail】郵件軟體，"
                "請您依下列步驟手動報送。謝謝！");
  return first + kCr + kCr + QStringLiteral("　　　1.離開本系統") + kCr +
         QStringLiteral("　　　2.請手動啟動郵件軟體　例：OA郵件軟體、Yahoo、Gmail、...") + kCr +
         QStringLiteral("　　　3.點選【新增郵件】") + kCr +
         QStringLiteral("　　　4.填入【收件者】、【主旨】、【內容】") + kCr +
         QStringLiteral("　　　5.點選【附加檔案】") + kCr + QStringLiteral("　　　6.點選【傳送】");
}

// Percent-encodes the UTF-8 bytes of text, leaving only unreserved characters and those in keep;
// the result is pure ASCII, so reading it as Latin-1 loses nothing.
QString encoded(const QString& text, const QByteArray& keep = {}) {
  return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
}

// Raised when the mail program cannot be reached.
Failure mailProgramMissing() {
  return Failure(429, QStringLiteral("MailDispatch"), QStringLiteral("無法啟動郵件軟體"));
}

}  // namespace

// The month text is used as given, so "03" gives "03 月份", not "3 月份"; only the exact text "13"
// selects the payables subject.
QString reportMailSubject(const QString& agencyCode, const QString& month) {
  if (month == QLatin1String("13")) {
    return agencyCode + QStringLiteral(" 應付數 歲出用途別月資料報送通知");
  }
  return agencyCode + QLatin1Char(' ') + month + QStringLiteral(" 月份 歲出用途別月資料報送通知");
}

QString reportMailBody(const Session& session, const QString& archiveName) {
  return QStringLiteral("機關名稱：") + session.agency.name + kWideGap +
         QStringLiteral("附加檔案：") + archiveName +
         QStringLiteral("　(傳送機關請自行檢查是否已完成 ") +
         session.folder().path(ProgramFolder::Place::Upload) +
         QStringLiteral(" 下檔案附加作業!!)") + kWideGap + QStringLiteral("承辦人員：") +
         session.agency.contactName + kWideGap + QStringLiteral("聯絡電話：") +
         session.agency.contactTel;
}

bool SendMail(Desktop& desktop, const QString& address, const QString& subject, const QString& body,
              const QString& cc, const QString& bcc, const QString& attach) {
  // Each non-empty field is appended with a leading '&' and the first one is turned into '?'
  // afterwards: subject "A" alone gives "&Subject=A", then "?Subject=A"; with every field empty
  // the link has no query at all.
  QString query;
  auto field = [&query](const char* name, const QString& value) {
    if (!value.isEmpty()) {
      query += QLatin1Char('&') + QLatin1String(name) + QLatin1Char('=') + encoded(value);
    }
  };
  field("Subject", subject);
  field("Body", body);
  field("CC", cc);
  field("BCC", bcc);
  // The path needs no quotes around it: encoded, it cannot run into the next field.
  field("Attach", attach);
  if (!query.isEmpty()) query[0] = QLatin1Char('?');
  // "@" and the "," between several recipients stay as they are.
  return desktop.openUrl(QStringLiteral("mailto:") + encoded(address, "@,") + query);
}

void MailDispatch::send(Way way, const QString& month, const QString& archiveName) {
  const ProgramFolder& folder = session_.folder();
  try {
    if (!folder.ensureFolder(ProgramFolder::Place::Upload)) {
      throw failures::pathNotFound(QStringLiteral("MailDispatch"),
                                   folder.path(ProgramFolder::Place::Upload));
    }
    // Called only for its check of the month text; the period it returns is not kept, and any
    // Failure it raises reaches the manual-steps warning.
    periodOfMonthText(month);
    // An empty name, one containing '/' or one starting with '.' (such as "../x.zip") is refused,
    // so the joined path stays a plain file directly inside UPLOAD.
    if (archiveName.isEmpty() || archiveName.contains(QLatin1Char('/')) ||
        archiveName.startsWith(QLatin1Char('.'))) {
      throw failures::badFileName(QStringLiteral("MailDispatch"), archiveName);
    }
    const QString archive = folder.path(ProgramFolder::Place::Upload, archiveName);
    // A missing archive only warns: no Failure is raised, so neither the manual steps nor the
    // backup copy nor the ErrLog clearing follow.
    if (!QFileInfo(archive).isFile()) {
      prompter_.alertWarning(QStringLiteral("找不到傳送檔案  ") + archiveName +
                             QStringLiteral("  !!") + QStringLiteral("\r\n") +
                             QStringLiteral("請確認是否完成報送資料作業。"));
    } else {
      const QString subject = reportMailSubject(session_.agency.code, month);
      const QString body = reportMailBody(session_, archiveName);
      bool prepared = false;
      if (way == Way::MailProgram) {
        // This notice is shown before composing, because with the mail program closed the message
        // waits in the outbox.
        prompter_.warning(QStringLiteral("注意：請先確認本機 Outlook 是否已開啟，") + kCr + kCr +
                          QStringLiteral("　　　若未開啟，信件將停留在寄件匣，不會立即寄出。"));
        prepared = desktop_.composeMail({session_.agency.email, subject, body, archive});
      } else {
        prepared = SendMail(desktop_, session_.agency.email, subject, body, {}, {}, archive);
      }
      // Either way returning false raises a Failure, which skips the backup copy and the ErrLog
      // clearing and shows the manual steps instead.
      if (!prepared) throw mailProgramMissing();

      folder.ensureFolder(ProgramFolder::Place::Backup);
      // An earlier backup of the same name is overwritten.
      copyFileReplacing(archive, folder.path(ProgramFolder::Place::Backup, archiveName));
      if (isConsolidatingCode(session_.agency.code)) {
        session_.db().execute(QStringLiteral("DELETE FROM ErrLog"));
      }
      if (way == Way::MailProgram) {
        prompter_.alertWarning(
            QStringLiteral("注意：傳送前若忘記開啟本機 Outlook，") + kCr + kCr +
            QStringLiteral("　　　請務必查看 Outlook【寄件備份】確認信件已寄出。") + kCr + kCr +
            QStringLiteral("　　　謝謝！"));
      }
    }
  } catch (const Failure&) {
    prompter_.warning(manualSteps(way));
  }
  // Placed after the try/catch so the tags are cleared whether the mail was prepared, the file was
  // missing or a Failure was caught.
  session_.tags.chooser.clear();
  session_.tags.clearTopMenus();
}

// Only shows text; the session and the tags are left untouched.
void MailDispatch::showOtherMailProgramsHint() {
  prompter_.warning(QStringLiteral("若上述選項皆無法順利寄出報送檔") + kCr + kCr +
                    QStringLiteral("　1. 請維護廠商協助修改單機環境設定") + kCr +
                    QStringLiteral("　2. 由其他慣用的郵件軟體報送") + kCr + kCr +
                    QStringLiteral("註：提醒您別忘了輸入收件者、主旨、夾帶檔案、..."));
}

}  // namespace varnholt
