/*
 * Tests QtDesktop's mail and URL hand-over against small shell scripts that stand in for the
 * desktop helpers. The fixture makes a temporary folder the only entry on PATH, so each helper
 * QtDesktop runs is one of its scripts; each script writes its arguments to one file that the test
 * reads back. The result of composeMail and openUrl is compared with how the script ended.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "common/widgets/QtDesktop.h"

namespace varnholt {
namespace {

// The desktop's helpers replaced by small scripts on the PATH: xdg-mime names a mail program,
// xdg-email and xdg-open end as each case says and note their arguments.
class QtDesktopMailTest : public ::testing::Test {
 protected:
  // PATH is replaced, not extended, so no helper outside bin_ can be found; the destructor puts
  // the old value back.
  QtDesktopMailTest() : oldPath_(qgetenv("PATH")) {
    script(QStringLiteral("xdg-mime"), "echo thunderbird.desktop");
    qputenv("PATH", QFile::encodeName(bin_.path()));
  }
  ~QtDesktopMailTest() override { qputenv("PATH", oldPath_); }

  void script(const QString& name, const QByteArray& body) {
    QFile file(bin_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // A helper that notes its arguments, one a line, then does `then`.
  void helper(const QString& name, const QByteArray& then) {
    // The arguments file is overwritten on every run, so arguments() always holds the last call
    // only.
    script(name, "for a in \"$@\"; do echo \"$a\"; done > '" +
                     QFile::encodeName(bin_.filePath(QStringLiteral("arguments"))) + "'\n" + then);
  }
  QByteArray arguments() const {
    QFile file(bin_.filePath(QStringLiteral("arguments")));
    // A helper that never ran leaves no file, which reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // The expected argument lists below show these four strings passed on as the recipient, the
  // subject, the body and the attachment.
  const MailDraft draft{QStringLiteral("report@marlvex.example"), QStringLiteral("37001 3 月份"),
                        QStringLiteral("機關名稱：測試"),
                        QStringLiteral("/x/UPLOAD/370013u106.zip")};
  QTemporaryDir bin_;
  QByteArray oldPath_;
};

TEST_F(QtDesktopMailTest, TheMailIsHandedOverOnlyWhenTheHelperSucceeds) {
  struct Case {
    const char* then;
    bool handedOver;
  };
  // Only "exit 0" counts as handed over; other exit codes and a helper killed by a signal all give
  // false.
  for (const Case& c : {Case{"exit 0", true}, Case{"exit 3", false}, Case{"exit 4", false},
                        Case{"kill -9 $$", false}}) {
    SCOPED_TRACE(c.then);
    helper(QStringLiteral("xdg-email"), c.then);
    helper(QStringLiteral("xdg-open"), c.then);
    QtDesktop desktop;
    EXPECT_EQ(desktop.composeMail(draft), c.handedOver);
    // The arguments are checked in every case, so the helper did run even when the result is
    // false.
    EXPECT_EQ(arguments(),
              "--utf8\n--subject\n37001 3 月份\n--body\n機關名稱：測試\n--attach\n"
              "/x/UPLOAD/370013u106.zip\nreport@marlvex.example\n");
    EXPECT_EQ(desktop.openUrl(QStringLiteral("mailto:report@marlvex.example?Subject=x")),
              c.handedOver);
    EXPECT_EQ(arguments(), "mailto:report@marlvex.example?Subject=x\n");
  }
}

TEST_F(QtDesktopMailTest, WithoutTheHelperNothingIsHandedOver) {
  QtDesktop desktop;
  // No xdg-email script is written here and PATH holds only bin_, so the helper cannot be started
  // at all.
  EXPECT_FALSE(desktop.composeMail(draft));
}

TEST_F(QtDesktopMailTest, AMailProgramKeptInTheForegroundHasTheMessageAndIsLeftRunning) {
  const QByteArray done = QFile::encodeName(bin_.filePath(QStringLiteral("done")));
  helper(QStringLiteral("xdg-email"), "/bin/sleep 1; echo > '" + done + "'");
  // The helper sleeps a full second, longer than the 200 given here; composeMail still returns
  // true before it finishes, and the helper goes on to write "done" afterwards.
  QtDesktop desktop(200);
  EXPECT_TRUE(desktop.composeMail(draft));
  EXPECT_FALSE(QFile::exists(QString::fromLocal8Bit(done)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(QString::fromLocal8Bit(done)); }, 5000));
}

}  // namespace
}  // namespace varnholt
