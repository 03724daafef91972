#pragma once

#include <QDialog>
#include <vector>

#include "agencies/AgencyList.h"
#include "common/widgets/Controls.h"
#include "store/Seams.h"

class QPushButton;
class QShowEvent;
class QTableWidget;

namespace varnholt {

// 所屬機關資料維護: the subordinate agency list of a consolidating agency, in code order. Adds
// (frmUnitAdd), edits (frmUnitEdit, by double-click), deletes the selected agency, prints the
// list to a workbook. Every return to the window refreshes the list. Leaving it shows the main
// window.
class frmD1 : public QDialog {
  Q_OBJECT

 public:
  explicit frmD1(const Seams& seams, QWidget* parent = nullptr);

  // 回主畫面, Escape and the close box.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();
  void selectRow(int row);
  const ListedAgency* selected() const;
  void updateButtons();
  void openRow(int row);
  void addAgency();
  void deleteSelected();
  void printList();
  // Shows the list again after a window it opened has closed.
  void comeBack();

  Seams seams_;
  std::vector<ListedAgency> list_;
  int selected_ = -1;
  QTableWidget* spd_ = nullptr;
  ListButtons buttons_{};  // cmdAdd, cmdDele, cmdExcel, cmdQuit and the hidden cmdAllShow
};

}  // namespace varnholt
