#pragma once

#include <QDialog>
#include <map>

#include "common/Navigator.h"
#include "common/widgets/Controls.h"
#include "consolidation/ConsolidatedEditing.h"
#include "store/Recordset.h"
#include "store/Seams.h"

class QPushButton;
class QTableWidget;

namespace varnholt {

// 彙整資料編修作業: the consolidated editing window of one report table (frmB21 table B, frmB22 A,
// frmB23 D, frmB24 C; one class, its object name follows the table) for the period of the
// consolidation tag. The grid spd(0) shows the month table's rows (for an upper consolidating
// agency its consolidating subordinates, with the members of the selected group in spd(1)
// below). A double-click opens the entry form on the row, 新增 a subordinate not yet imported
// (through the picker frmUno), 刪除 removes the selected row; the table buttons switch to
// another table of the same month. With the query tag set the window only reads: 新增 and 刪除
// are disabled and 貼至Excel puts the month table, in code order, into a workbook.
//
// Every time it is shown it refreshes (cmdAllShow). Leaving it clears the data-entry,
// consolidation, query and exit tags and shows the main window.
class frmB21 : public QDialog {
  Q_OBJECT

 public:
  // `title`, when not empty, replaces the title the tags give.
  frmB21(QChar letter, const QString& title, const Seams& seams, QWidget* parent = nullptr);

  QChar letter() const { return editing_.letter(); }

  // "所屬機關資料已全部匯入" CR LF CR "不能再新增！"
  static QString nothingToAddText();

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void buildControls();
  void applyTable();
  void refresh();
  void fill(QTableWidget& grid, Recordset& rows, const QString& codeHeader);
  void selectUpper(int row);
  void selectLower(int row);
  void edit(int row, bool lower);
  void add();
  void remove();
  void printSheet();
  void switchTo(QChar letter);
  void leave();
  void followUpperSelection();
  // Hands the window back after an entry form or the picker: shown again and refreshed, or,
  // when the user was sent on elsewhere, closed quietly.
  void cameBack(Navigator::EntryOutcome outcome);

  Seams seams_;
  ConsolidatedEditing editing_;
  QString title_;
  Recordset members_;

  QTableWidget* upper_ = nullptr;  // spd(0)
  QTableWidget* lower_ = nullptr;  // spd(1)
  std::map<QChar, QPushButton*> tableButtons_;
  ListButtons buttons_{};  // cmdAdd, cmdDele, cmdExcel, cmdQuit and the hidden cmdAllShow
};

}  // namespace varnholt
