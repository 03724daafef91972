#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <QUrl>
#include <cstdio>

#include "AgencyFixture.h"
#include "ZipContents.h"
#include "agencies/windows/frmD1.h"
#include "agencies/windows/frmD3.h"
#include "agencies/windows/frmUnitAdd.h"
#include "backup/ExitBackup.h"
#include "reporting/MailDispatch.h"
#include "reporting/PrintOperations.h"
#include "reporting/ReportFile.h"
#include "store/Database.h"
#include "store/PasswordHash.h"
#include "store/ReportLayout.h"
#include "store/windows/frmSet.h"
#include "store/windows/frmSplash.h"

namespace varnholt {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::child;

// Standard output and standard error of the process, kept in a file while it lives.
class CapturedOutput {
 public:
  CapturedOutput() {
    file_.open();
    std::fflush(stdout);
    std::fflush(stderr);
    for (int fd : {1, 2}) {
      saved_[fd - 1] = ::dup(fd);
      ::dup2(file_.handle(), fd);
    }
  }
  ~CapturedOutput() { restore(); }
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;

  // Everything written so far; the output goes back to where it went.
  QByteArray stop() {
    restore();
    file_.seek(0);
    return file_.readAll();
  }

 private:
  void restore() {
    std::fflush(stdout);
    std::fflush(stderr);
    for (int fd : {1, 2}) {
      if (saved_[fd - 1] < 0) continue;
      ::dup2(saved_[fd - 1], fd);
      ::close(saved_[fd - 1]);
      saved_[fd - 1] = -1;
    }
  }

  QTemporaryFile file_;
  int saved_[2] = {-1, -1};
};

// Where a text stands in clear: as UTF-8 (also what CP950 makes of ASCII) or UTF-16.
bool holds(const QByteArray& bytes, const QString& text) {
  const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  return bytes.contains(text.toUtf8()) || bytes.contains(utf16);
}

// Every file below `root`, and every entry of the zip archives among them (report archives, the
// exit backup, workbooks), by name and bytes.
QMap<QString, QByteArray> everythingWritten(const QString& root) {
  QMap<QString, QByteArray> found;
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "cannot read " << path.toStdString();
      continue;
    }
    const QByteArray bytes = file.readAll();
    const QString name = QDir(root).relativeFilePath(path);
    found.insert(name, bytes);
    if (!bytes.startsWith("PK\x03\x04")) continue;
    const QMap<QString, QByteArray> entries = testing::zipContents(path);
    EXPECT_FALSE(entries.isEmpty()) << "an archive that cannot be read: " << name.toStdString();
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
      found.insert(name + u" » "_s + entry.key(), entry.value());
    }
  }
  return found;
}

class SecretsTest : public testing::AgencyFixture {
 protected:
  // Clicks the button of a window shown as the user would see it.
  static void press(QWidget& window, const QString& button) {
    child<QPushButton>(window, button)->click();
    settle();
  }
};

// The passwords typed into the settings window and the working agency data window stand
// nowhere in clear afterwards: not in the database, WHO.TXT, UNIT.TXT, the report archive, the
// exit backup, the mail, the workbooks, the messages, or the program's output.
TEST_F(SecretsTest, APasswordTypedInStandsNowhereInClear) {
  const QString first = u"Qz7#k"_s;
  const QString second = u"w9!Xv"_s;
  const QString telephone = u"02-2700-5566"_s;
  CapturedOutput output;

  // A first run: an upper consolidating agency sets itself up, with the first password.
  {
    frmSet window(*session, prompter);
    showActive(window);
    QTest::keyClicks(child<QLineEdit>(window, u"txtUserNo"_s), u"63000"_s);
    child<QLineEdit>(window, u"txtUserName"_s)->setText(u"上層機關"_s);
    QTest::keyClicks(child<QLineEdit>(window, u"txtUserPassword(0)"_s), first);
    QTest::keyClicks(child<QLineEdit>(window, u"txtUserPassword(1)"_s), first);
    child<QLineEdit>(window, u"txtWorkName"_s)->setText(u"王小明"_s);
    child<QLineEdit>(window, u"txtWorkTel"_s)->setText(telephone);
    press(window, u"cmdOK"_s);
  }
  ASSERT_EQ(session->agency.code, u"63000"_s) << prompter.texts().join(u'|').toStdString();
  ASSERT_TRUE(PasswordHash::matches(session->agency.password, first));
  session->upperConsolidator = true;  // as the next login finds

  // Its first subordinate (UNIT.TXT), then the second password in the working agency data.
  {
    frmUnitAdd window(seams());
    showActive(window);
    child<QLineEdit>(window, u"txtU_no(0)"_s)->setText(u"61"_s);
    child<QLineEdit>(window, u"txtU_name"_s)->setText(u"所屬機關"_s);
    press(window, u"cmdOk"_s);
  }
  {
    frmD3 window(seams());
    showActive(window);
    QLineEdit* password = child<QLineEdit>(window, u"Text1(1)"_s);
    password->setFocus();
    password->selectAll();
    QTest::keyClicks(password, second);
    QTest::keyClicks(child<QLineEdit>(window, u"Text1(2)"_s), second);
    press(window, u"Command2"_s);
  }
  ASSERT_TRUE(PasswordHash::matches(session->agency.password, second))
      << prompter.texts().join(u'|').toStdString();

  // A month of data, its report archive, its mail, the workbooks, and the exit backup.
  for (char c : kAlphabeticalOrder) {
    for (int period = 1; period <= 3; ++period) {
      addMonthRow(period, QLatin1Char(c), u"61000"_s, {{"TOTAL", 100}, {"A1", 100}});
    }
  }
  const QString archive = reportArchiveName(u"63000"_s, u"3"_s, true);
  ReportFile(seams()).produce(u"3"_s, archive);
  ASSERT_TRUE(folder.exists(u"UPLOAD/"_s + archive)) << prompter.texts().join(u'|').toStdString();
  MailDispatch(seams()).send(MailDispatch::Way::MailtoLink, u"3"_s, archive);
  PrintOperations printing(seams());
  printing.printMonth(u"3"_s);
  printing.printCumulative(u"3"_s);
  printing.printAgencyPeriods(u"61000"_s);
  {
    frmD1 list(seams());
    showActive(list);
    settle();
    press(list, u"cmdExcel"_s);
  }
  ASSERT_EQ(ExitBackup(folder.folder(), db(), prompter).run(), ExitBackup::Result::Written);
  session.reset();
  const QByteArray printed = output.stop();

  // Everything the program wrote, archives opened. The telephone, stored in clear, shows that
  // the search reaches into each of them.
  const QMap<QString, QByteArray> written = everythingWritten(folder.root());
  for (const QString& place : QStringList{
           u"tavo.mdb"_s, u"BACKUP/WHO.TXT"_s, u"BACKUP/TavoBak.zip » TAVO.MDB"_s,
           u"UPLOAD/"_s + archive + u" » TAVO.MDB"_s, u"UPLOAD/"_s + archive + u" » WHO.TXT"_s}) {
    EXPECT_TRUE(holds(written.value(place), telephone)) << place.toStdString();
  }
  EXPECT_TRUE(written.contains(u"UNIT.TXT"_s) && written.contains(u"BACKUP/UNIT.TXT"_s));
  EXPECT_GE(desktop.openedFiles.size(), 4);
  for (const QString& workbook : desktop.openedFiles) {
    const QString name = QDir(folder.root()).relativeFilePath(workbook);
    EXPECT_TRUE(written.contains(name + u" » xl/workbook.xml"_s)) << name.toStdString();
  }
  ASSERT_EQ(desktop.openedUrls.size(), 1);  // the mail

  for (const QString& secret : {first, second}) {
    SCOPED_TRACE(secret.toStdString());
    for (auto file = written.cbegin(); file != written.cend(); ++file) {
      EXPECT_FALSE(holds(file.value(), secret)) << file.key().toStdString();
    }
    EXPECT_FALSE(holds(printed, secret)) << printed.toStdString();
    for (const QString& text : prompter.texts()) EXPECT_FALSE(text.contains(secret));
    for (const QString& url : desktop.openedUrls) {
      EXPECT_FALSE(QUrl::fromPercentEncoding(url.toUtf8()).contains(secret)) << url.toStdString();
    }
  }
}

// A database of an older installation keeps the password in clear; the first login replaces it
// by its hash, and then the database and its exit backup no longer hold it anywhere, not even in
// the space the old row left.
TEST_F(SecretsTest, APasswordKeptInClearIsGoneAfterTheLogin) {
  const QString password = u"Pq3!z"_s;
  startAs(u"37001"_s);
  db().execute(u"UPDATE WHO SET U_PASSWORD = ?1"_s, {password});
  session->reloadAgency();
  {
    frmSplash window(*session, prompter);
    showActive(window);
    auto* box = child<QLineEdit>(window, u"Text1"_s);
    box->selectAll();
    QTest::keyClicks(box, password);
    press(window, u"Command1"_s);
    ASSERT_EQ(window.result(), QDialog::Accepted) << prompter.texts().join(u'|').toStdString();
  }
  ASSERT_TRUE(PasswordHash::isHash(session->agency.password));
  ASSERT_EQ(ExitBackup(folder.folder(), db(), prompter).run(), ExitBackup::Result::Written);
  session.reset();

  const QMap<QString, QByteArray> written = everythingWritten(folder.root());
  ASSERT_TRUE(written.contains(u"BACKUP/TavoBak.zip » TAVO.MDB"_s));
  for (auto file = written.cbegin(); file != written.cend(); ++file) {
    EXPECT_FALSE(holds(file.value(), password)) << file.key().toStdString();
  }
}

}  // namespace
}  // namespace varnholt
