#pragma once

#include <QChar>
#include <QDialog>
#include <QString>

#include "store/Seams.h"

class QTableWidget;

namespace varnholt {

// 彙整資料 － 未匯入機關: the subordinate agencies due in the month of the consolidation tag
// ("3B4", "13B4") that have no row in one month table, table by table, and all four lists to a
// workbook. The lists are computed when the window is made; it opens on table B. Leaving it
// clears the consolidation tag and shows the main window.
class frmB4 : public QDialog {
  Q_OBJECT

 public:
  frmB4(const Seams& seams, QWidget* parent = nullptr);

  // 回主畫面, Escape and the close box.
  void reject() override;

 private:
  void showTable(QChar letter, bool recompute);
  void printAllTables();

  Seams seams_;
  QString month_;
  int period_ = 0;
  QTableWidget* grid_ = nullptr;
};

}  // namespace varnholt
