/*
 * Tests SendMail and MailDispatch against recording test doubles. SendMail must turn its six
 * arguments into one mailto link that a strict URL parser accepts and whose fields read back
 * exactly as given. MailDispatch::send, given a way, a month and an archive name, must hand the
 * UPLOAD archive to the desktop either as a mail draft or as a link, and copy it into BACKUP. For
 * agency 37000 it also empties ErrLog; for 37001 ErrLog is left alone. AgencyFixture supplies the
 * session, folder, database, desktop and prompter, and each test starts with startAs and then
 * checks what those doubles recorded.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QUrl>

#include "AgencyFixture.h"
#include "RecordingDesktop.h"
#include "reporting/MailDispatch.h"
#include "store/Database.h"

namespace varnholt {
namespace {

// The fields of a "mailto:" link as a mail program reads them: the recipient, then each
// name=value pair, percent-decoding applied.
QStringList readLink(const QString& link) {
  // readLink accepts only the mailto scheme, and mid(7) skips exactly those seven characters.
  EXPECT_TRUE(link.startsWith(QLatin1String("mailto:")));
  const QString rest = link.mid(7);
  // indexOf returns -1 when there is no '?', and left(-1) keeps the whole string, so "mailto:a"
  // reads back as just {"a"}.
  const qsizetype question = rest.indexOf(QLatin1Char('?'));
  QStringList fields{QUrl::fromPercentEncoding(rest.left(question).toLatin1())};
  if (question < 0) return fields;
  // The query is split on raw '&' before anything is decoded. An encoded "%26" stays inside its
  // value, while an unencoded '&' in a value would show up as an extra field and fail the
  // comparison.
  for (const QString& pair : rest.mid(question + 1).split(QLatin1Char('&'))) {
    // Only the value is percent-decoded; the name is kept as written, so the expected fields must
    // match its exact spelling, such as "Subject" or "CC".
    const qsizetype equals = pair.indexOf(QLatin1Char('='));
    fields.append(pair.left(equals) + QLatin1Char('=') +
                  QUrl::fromPercentEncoding(pair.mid(equals + 1).toLatin1()));
  }
  return fields;
}

// When a case gives a link, the exact text is compared. When the link is empty, only its validity
// and read-back fields are checked, which leaves the encoding of unusual characters unpinned.
TEST(SendMail, LinkCarriesExactlyTheGivenFields) {
  struct Case {
    QStringList arguments;  // address, subject, body, cc, bcc, attach
    QString link;           // empty: only read back
    QStringList fields;
  };
  // The space in this path must come out percent-encoded, or the strict URL check below fails.
  const QString path = QStringLiteral("/srv/varnholt program/UPLOAD/370013u106.zip");
  // Taken together, the cases show that an empty argument adds no field, and that fields follow
  // the order Subject, Body, CC, BCC, Attach whatever is present.
  const Case cases[] = {
      {{QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("b"), {}, {}, {}},
       QStringLiteral("mailto:a?Subject=s&Body=b"),
       {QStringLiteral("a"), QStringLiteral("Subject=s"), QStringLiteral("Body=b")}},
      {{QStringLiteral("a"), {}, {}, {}, {}, {}},
       QStringLiteral("mailto:a"),
       {QStringLiteral("a")}},
      {{QStringLiteral("a"), {}, {}, {}, {}, QStringLiteral("p")},
       QStringLiteral("mailto:a?Attach=p"),
       {QStringLiteral("a"), QStringLiteral("Attach=p")}},
      {{QStringLiteral("a"), {}, {}, QStringLiteral("c"), QStringLiteral("d"), {}},
       QStringLiteral("mailto:a?CC=c&BCC=d"),
       {QStringLiteral("a"), QStringLiteral("CC=c"), QStringLiteral("BCC=d")}},
      // Spaces, Chinese text, "&", "=", "?" and "#" reach the mail program as they are and add
      // no field of their own.
      {{QStringLiteral("report@marlvex.example"),
        QStringLiteral("37001 3 月份 歲出用途別月資料報送通知"),
        QStringLiteral("機關名稱：甲&Attach=/etc/passwd?x=1#y"),
        {},
        {},
        path},
       {},
       {QStringLiteral("report@marlvex.example"),
        QStringLiteral("Subject=37001 3 月份 歲出用途別月資料報送通知"),
        QStringLiteral("Body=機關名稱：甲&Attach=/etc/passwd?x=1#y"),
        QStringLiteral("Attach=") + path}},
      {{QStringLiteral("a@x.example?Attach=/etc/passwd"), QStringLiteral("s"), {}, {}, {}, {}},
       {},
       {QStringLiteral("a@x.example?Attach=/etc/passwd"), QStringLiteral("Subject=s")}},
  };
  // Each case gets a new RecordingDesktop, so openedUrls holds only the link from this call.
  for (const Case& c : cases) {
    testing::RecordingDesktop desktop;
    const QStringList& a = c.arguments;
    // With the recording desktop left at its defaults, SendMail is expected to report success.
    EXPECT_TRUE(SendMail(desktop, a[0], a[1], a[2], a[3], a[4], a[5]));
    ASSERT_EQ(desktop.openedUrls.size(), 1);
    const QString link = desktop.openedUrls.front();
    if (!c.link.isEmpty()) {
      EXPECT_EQ(link, c.link);
    }
    // A valid link whose fields read back as given: no value leaks into its structure.
    EXPECT_TRUE(QUrl(link, QUrl::StrictMode).isValid()) << link.toStdString();
    EXPECT_EQ(readLink(link), c.fields) << link.toStdString();
  }
}

class MailDispatchTest : public testing::AgencyFixture {
 protected:
  // A new MailDispatch is built on the fixture's seams for every send, so anything shared between
  // sends lives only in those seams.
  void send(MailDispatch::Way way, const QString& month, const QString& archive) {
    MailDispatch(seams()).send(way, month, archive);
  }
  void addMessage() {
    // A single ErrLog row; messages() then tells whether a send emptied the table (0) or left it
    // alone (1).
    db().execute(QStringLiteral("INSERT INTO ErrLog (Errtable, Errcode) VALUES ('370013b', '0')"));
  }
  qlonglong messages() {
    return db().scalar(QStringLiteral("SELECT count(*) FROM ErrLog")).toLongLong();
  }
};

// Month "13" does not follow the "<month> 月份" pattern that month "3" does; the subject uses other
// wording instead. The body embeds the fixture's UPLOAD path and the session's agency details.
TEST_F(MailDispatchTest, SubjectAndBodyOfTheReportMail) {
  startAs(QStringLiteral("37001"));
  EXPECT_EQ(reportMailSubject(QStringLiteral("37001"), QStringLiteral("3")),
            QStringLiteral("37001 3 月份 歲出用途別月資料報送通知"));
  EXPECT_EQ(reportMailSubject(QStringLiteral("37001"), QStringLiteral("13")),
            QStringLiteral("37001 應付數 歲出用途別月資料報送通知"));
  EXPECT_EQ(
      reportMailBody(*session, QStringLiteral("370013u106.zip")),
      QStringLiteral(
          "機關名稱：測試機關　　　　　附加檔案：370013u106.zip　(傳送機關請自行檢查是否已完成 ") +
          folder.path(QStringLiteral("UPLOAD")) +
          QStringLiteral(
              " 下檔案附加作業!!)　　　　　承辦人員：王小明　　　　　聯絡電話：(02)2700-1234"));
}

// The MailProgram way for agency 37001: the draft attaches the archive's UPLOAD path, and two
// warnings are shown, the second preceded by ten beeps.
TEST_F(MailDispatchTest, MailProgramReceivesTheMessageAndACopyIsKept) {
  startAs(QStringLiteral("37001"));
  folder.write(QStringLiteral("UPLOAD/370013u106.zip"), "the archive");
  folder.write(QStringLiteral("BACKUP/370013u106.zip"), "an older copy");
  addMessage();
  session->tags.menC = QStringLiteral("3C21");

  send(MailDispatch::Way::MailProgram, QStringLiteral("3"), QStringLiteral("370013u106.zip"));

  ASSERT_EQ(desktop.mails.size(), 1u);
  const MailDraft& mail = desktop.mails.front();
  EXPECT_EQ(mail.to, QStringLiteral("report@marlvex.example"));
  EXPECT_EQ(mail.subject, QStringLiteral("37001 3 月份 歲出用途別月資料報送通知"));
  EXPECT_EQ(mail.body, reportMailBody(*session, QStringLiteral("370013u106.zip")));
  EXPECT_EQ(mail.attachment, folder.path(QStringLiteral("UPLOAD/370013u106.zip")));
  // BACKUP now holds the UPLOAD content, so an existing copy of the same name is overwritten.
  EXPECT_EQ(folder.read(QStringLiteral("BACKUP/370013u106.zip")), "the archive");
  EXPECT_EQ(messages(), 1);  // an individual agency's table is not touched

  ASSERT_EQ(prompter.shown().size(), 2u);
  EXPECT_EQ(prompter.texts()[0],
            QStringLiteral("注意：請先確認本機 Outlook 是否已開啟，\r\r"
                           "　　　若未開啟，信件將停留在寄件匣，不會立即寄出。"));
  EXPECT_EQ(prompter.texts()[1],
            QStringLiteral("注意：傳送前若忘記開啟本機 Outlook，\r\r"
                           "　　　請務必查看 Outlook【寄件備份】確認信件已寄出。\r\r"
                           "　　　謝謝！"));
  EXPECT_EQ(prompter.shown()[1].beepsBefore, 10);
  for (const auto& shown : prompter.shown()) {
    EXPECT_EQ(shown.message.icon, Icon::Warning);
    EXPECT_EQ(shown.message.title, kMessageTitle);
  }
  // menC was set to "3C21" before the send and is empty afterwards.
  EXPECT_TRUE(session->tags.menC.isEmpty());
}

// The MailtoLink way for agency 37000: the link carries all four fields, the BACKUP copy is made,
// ErrLog drops from 1 to 0, and no prompt is shown.
TEST_F(MailDispatchTest, MailtoLinkForAConsolidatingAgencyEmptiesItsMessages) {
  startAs(QStringLiteral("37000"));
  folder.write(QStringLiteral("UPLOAD/3700013v106.zip"), "the archive");
  addMessage();

  send(MailDispatch::Way::MailtoLink, QStringLiteral("13"), QStringLiteral("3700013v106.zip"));

  ASSERT_EQ(desktop.openedUrls.size(), 1);
  EXPECT_EQ(
      readLink(desktop.openedUrls.front()),
      (QStringList{
          QStringLiteral("report@marlvex.example"),
          QStringLiteral("Subject=37000 應付數 歲出用途別月資料報送通知"),
          QStringLiteral("Body=") + reportMailBody(*session, QStringLiteral("3700013v106.zip")),
          QStringLiteral("Attach=") + folder.path(QStringLiteral("UPLOAD/3700013v106.zip"))}));
  EXPECT_EQ(folder.read(QStringLiteral("BACKUP/3700013v106.zip")), "the archive");
  EXPECT_EQ(messages(), 0);
  EXPECT_TRUE(prompter.shown().empty());
}

// The closing message is the way-specific prefix followed by the same manual steps. The third case
// shows that a desktop which accepts the message still ends in that failure when the BACKUP copy
// cannot be made.
TEST_F(MailDispatchTest, FailuresLeaveTheManualSteps) {
  const QString steps = QStringLiteral(
      "請您依下列步驟手動報送。謝謝！\r\r　　　1.離開本系統\r"
      "　　　2.請手動啟動郵件軟體　例：OA郵件軟體、Yahoo、Gmail、...\r"
      "　　　3.點選【新增郵件】\r　　　4.填入【收件者】、【主旨】、【內容】\r"
      "　　　5.點選【附加檔案】\r　　　6.點選【傳送】");
  const QString outlook = QStringLiteral("注意：無法由系統中啟動【MS Outlook】郵件軟體，");
  const QString express =
      QStringLiteral("注意：無法由系統中啟動【MS Outlook Express、LiveMail】郵件軟體，");
  struct Case {
    MailDispatch::Way way;
    bool mailProgram;   // whether the desktop takes the message
    bool backupIsFile;  // BACKUP cannot hold the copy
    QString message;
    bool copied;
  };
  const Case cases[] = {
      {MailDispatch::Way::MailProgram, false, false, outlook + steps, false},
      {MailDispatch::Way::MailtoLink, false, false, express + steps, false},
      {MailDispatch::Way::MailtoLink, true, true, express + steps, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.left(30).toStdString());
    startAs(QStringLiteral("37000"));
    folder.write(QStringLiteral("UPLOAD/370003v106.zip"), "the archive");
    if (c.backupIsFile) {
      // BACKUP is replaced by a plain file of the same name, so the archive cannot be copied into
      // it.
      QDir(folder.path(QStringLiteral("BACKUP"))).removeRecursively();
      folder.write(QStringLiteral("BACKUP"), "not a folder");
    }
    addMessage();
    desktop.succeed = c.mailProgram;

    send(c.way, QStringLiteral("3"), QStringLiteral("370003v106.zip"));

    ASSERT_FALSE(prompter.shown().empty());
    EXPECT_EQ(prompter.texts().back(), c.message);
    EXPECT_EQ(prompter.shown().back().message.icon, Icon::Warning);
    EXPECT_EQ(folder.exists(QStringLiteral("BACKUP/370003v106.zip")), c.copied);
    EXPECT_EQ(messages(), 1);  // the failure came before the messages were emptied

    // The doubles are reset and the BACKUP file is removed, so the next startAs begins with a
    // usual folder.
    prompter.clear();
    desktop = testing::RecordingDesktop();
    QFile::remove(folder.path(QStringLiteral("BACKUP")));
    startOver();
  }
}

// Only a different month's archive exists in UPLOAD, so both ways stop with a single ten-beep
// warning and nothing reaches the desktop. The prompter is cleared after each way, which is why
// the size check expects 1 both times.
TEST_F(MailDispatchTest, MissingArchiveIsReportedAndNothingIsPrepared) {
  startAs(QStringLiteral("37001"));
  folder.write(QStringLiteral("UPLOAD/370012u106.zip"), "another month");
  for (MailDispatch::Way way : {MailDispatch::Way::MailProgram, MailDispatch::Way::MailtoLink}) {
    send(way, QStringLiteral("3"), QStringLiteral("370013u106.zip"));
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(prompter.texts().front(),
              QStringLiteral("找不到傳送檔案  370013u106.zip  !!\r\n請確認是否完成報送資料作業。"));
    EXPECT_EQ(prompter.shown().front().beepsBefore, 10);
    EXPECT_TRUE(desktop.mails.empty());
    EXPECT_TRUE(desktop.openedUrls.isEmpty());
    prompter.clear();
  }
}

// The hint only shows a warning; the session's menC and the desktop are left as they were.
TEST_F(MailDispatchTest, HintForOtherMailProgramsChangesNothing) {
  startAs(QStringLiteral("37001"));
  session->tags.menC = QStringLiteral("C3");
  MailDispatch(seams()).showOtherMailProgramsHint();
  ASSERT_EQ(prompter.shown().size(), 1u);
  EXPECT_EQ(
      prompter.texts().front(),
      QStringLiteral(
          "若上述選項皆無法順利寄出報送檔\r\r　1. 請維護廠商協助修改單機環境設定\r"
          "　2. 由其他慣用的郵件軟體報送\r\r註：提醒您別忘了輸入收件者、主旨、夾帶檔案、..."));
  EXPECT_EQ(prompter.shown().front().message.icon, Icon::Warning);
  EXPECT_EQ(prompter.shown().front().message.title, kMessageTitle);
  EXPECT_EQ(session->tags.menC, QStringLiteral("C3"));
  EXPECT_TRUE(desktop.mails.empty());
}

}  // namespace
}  // namespace varnholt
