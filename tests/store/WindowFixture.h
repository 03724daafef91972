#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <memory>

#include "RecordingPrompter.h"
#include "TempProgramFolder.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Session.h"

namespace varnholt::testing {

// A program folder as the first start leaves it (the five folders and the empty database)
// with its session, and a recording prompter for the windows under test.
class WindowFixture : public ::testing::Test {
 protected:
  WindowFixture() {
    for (const char* place : {"BACKUP", "DOWNLOAD/TEMP", "UPLOAD", "TEMP"}) {
      folder.makeFolder(QString::fromLatin1(place));
    }
    schema::writeEmptyDatabase(folder.path(QStringLiteral("tavo.mdb")));
    session = std::make_unique<Session>(
        folder.folder(), std::make_unique<Database>(folder.path(QStringLiteral("tavo.mdb"))));
    session->reloadAgency();
  }

  // Shows a window and makes it the active one, so that focus changes reach its boxes.
  static void showActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // Lets the events that the window posted to itself run.
  static void settle() { QCoreApplication::processEvents(); }

  QStringList whoCodes() {
    QStringList codes;
    for (const QVariantList& row : session->db().rows(QStringLiteral("SELECT U_NO FROM WHO"))) {
      codes.append(row[0].toString());
    }
    return codes;
  }

  TempProgramFolder folder;
  std::unique_ptr<Session> session;
  RecordingPrompter prompter;
};

}  // namespace varnholt::testing
