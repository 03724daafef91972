#pragma once

#include <QChar>
#include <QDialog>
#include <QString>

class QTableWidget;

namespace varnholt {

class Clock;
class Desktop;
class Navigator;
class Prompter;
class Session;

// 彙整資料 － 未匯入機關: the subordinate agencies due in the month of the consolidation tag
// ("3B4", "13B4") that have no row in one month table, table by table, and all four lists to a
// workbook. The lists are computed when the window is made; it opens on table B. Leaving it
// clears the consolidation tag and shows the main window.
class frmB4 : public QDialog {
  Q_OBJECT

 public:
  frmB4(Session& session, Prompter& prompter, Desktop& desktop, const Clock& clock,
        Navigator& navigator, QWidget* parent = nullptr);

  // 回主畫面, Escape and the close box.
  void reject() override;

 private:
  void showTable(QChar letter, bool recompute);
  void printAllTables();

  Session& session_;
  Prompter& prompter_;
  Desktop& desktop_;
  const Clock& clock_;
  Navigator& navigator_;
  QString month_;
  int period_ = 0;
  QTableWidget* grid_;
};

}  // namespace varnholt
