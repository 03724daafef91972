/*
 * Drives the frmC5 window through its widgets with Qt Test. The tests check which units its combo
 * box lists, the code label that follows the selection, and what the next button or Escape leads
 * to. On success that is a BACKUP file named by the chosen code, one prompt, a hidden window and a
 * single request to show the main window. SetUp starts the session as code 37000 and writes an
 * empty database at BACKUP/tavo-o.mdb; the failure test removes that file before opening the
 * window.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "AgencyFixture.h"
#include "reporting/windows/frmC5.h"
#include "store/Schema.h"

namespace varnholt {
namespace {

class SubordinateFileWindowTest : public testing::AgencyFixture {
 protected:
  void SetUp() override {
    startAs(QStringLiteral("37000"));
    // The third test deletes this file and then sees generation fail, so the first test depends on
    // it being present.
    schema::writeEmptyDatabase(folder.path(QStringLiteral("BACKUP/tavo-o.mdb")));
  }
};

TEST_F(SubordinateFileWindowTest, ListsTheIndividualSubordinatesAndBuildsTheChosenOnesFile) {
  addUnit(QStringLiteral("37002"), QStringLiteral("乙機關"));
  addUnit(QStringLiteral("38000"), QStringLiteral("彙整機關"));
  // Units are added out of code order and include 38000. The expected list below holds only 37001
  // then 37002, so 38000 is left out and the entries come out ordered by code.
  addUnit(QStringLiteral("37001"), QStringLiteral("甲機關"));
  frmC5 window(seams());
  showActive(window);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("報送資料－產生所屬機關檔"));
  auto* list = testing::child<QComboBox>(window, QStringLiteral("comboList"));
  auto* code = testing::child<QLabel>(window, QStringLiteral("Label2"));
  auto* next = testing::child<QPushButton>(window, QStringLiteral("cmdNext"));
  ASSERT_TRUE(list && code && next);
  EXPECT_EQ(testing::child<QLabel>(window, QStringLiteral("Label1"))->buddy(), list);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(0), QStringLiteral("37001 甲機關"));
  EXPECT_EQ(list->itemText(1), QStringLiteral("37002 乙機關"));
  // The label shows only the code part of the current item, so it starts with the first entry's
  // code.
  EXPECT_EQ(code->text(), QStringLiteral("37001"));
  EXPECT_TRUE(next->isDefault());

  list->setCurrentIndex(1);
  EXPECT_EQ(code->text(), QStringLiteral("37002"));
  QTest::keyClick(&window, Qt::Key_Return);  // the default button
  EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("BACKUP/37002.mdb"))));
  // Only the selected unit's file is written, not one file per listed unit.
  EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("BACKUP/37001.mdb"))));
  EXPECT_EQ(prompter.shown().size(), 1u);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("showMainWindow")});
}

TEST_F(SubordinateFileWindowTest, EscapeLeavesWithoutAFileAndAnEmptyListOffersNothing) {
  frmC5 window(seams());
  showActive(window);
  EXPECT_EQ(testing::child<QComboBox>(window, QStringLiteral("comboList"))->count(), 0);
  // With nothing to choose the next button is disabled, yet Escape still returns to the main
  // window without showing any prompt.
  EXPECT_FALSE(testing::child<QPushButton>(window, QStringLiteral("cmdNext"))->isEnabled());
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("showMainWindow")});
  EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(SubordinateFileWindowTest, AFailedGenerationKeepsTheWindowOpen) {
  addUnit(QStringLiteral("37001"), QStringLiteral("甲機關"));
  QFile::remove(folder.path(QStringLiteral("BACKUP/tavo-o.mdb")));
  frmC5 window(seams());
  showActive(window);
  QTest::mouseClick(testing::child<QPushButton>(window, QStringLiteral("cmdNext")), Qt::LeftButton);
  // The single prompt here reports the failure; unlike the success path, the window stays visible
  // and no navigation is requested.
  EXPECT_EQ(prompter.shown().size(), 1u);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(navigator.calls.isEmpty());
}

}  // namespace
}  // namespace varnholt
