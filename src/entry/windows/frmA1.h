#pragma once

#include <QDialog>
#include <map>

#include "store/Seams.h"

class QPushButton;
class QTableWidget;

namespace varnholt {

// The monthly list of a report table (frmA1 for table B, frmA2 A, frmA3 D, frmA4 C): all
// periods of one agency in a grid ("累計", the months, "應付數"). An individual agency lists
// its own table, in entry mode (登錄資料) or query mode (查詢資料); a consolidating agency
// lists the periods of the agency chosen in the month chooser, gathered from its month tables.
// A double-click opens the entry form on the row; the table buttons switch the window to
// another table (its object name and title follow the table).
//
// Shown modally with exec(). Every time it is shown it refreshes: the total row is recomputed
// and, for an individual agency, the first row that does not add up is reported.
class frmA1 : public QDialog {
  Q_OBJECT

 public:
  frmA1(QChar letter, const Seams& seams, QWidget* parent = nullptr);

  QChar letter() const { return letter_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void buildControls();
  void applyTable();
  void applyMode();
  void refresh();
  void fillGrid();
  void selectRow(int row);
  void openEntryForm(int row);
  void switchTo(QChar letter);
  void leaveToMainWindow();
  void printList();

  QChar letter_;
  Seams seams_;

  QTableWidget* spd_ = nullptr;
  std::map<QChar, QPushButton*> tableButtons_;  // cmdB, cmdA, cmdD, cmdC
  QPushButton* cmdExcel_ = nullptr;
  QPushButton* cmdQuit_ = nullptr;
  QPushButton* cmdAllShow_ = nullptr;
};

}  // namespace varnholt
