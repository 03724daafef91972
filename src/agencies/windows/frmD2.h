#pragma once

#include <QDialog>

#include "store/Seams.h"

class QPushButton;
class QShowEvent;
class QTableWidget;

namespace varnholt {

// 機關代碼轉檔作業: the subordinate agency list and its replacement by the UNIT.TXT in the
// program folder (one import per opening). Leaving it shows the main window.
class frmD2 : public QDialog {
  Q_OBJECT

 public:
  explicit frmD2(const Seams& seams, QWidget* parent = nullptr);

  // 放棄 / 回主畫面, Escape and the close box.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();
  void importList();
  // After an import attempt: no second one, and the way back reads "回主畫面".
  void finishAttempt();

  Seams seams_;
  QTableWidget* spd_ = nullptr;
  QPushButton* cmdMerge_ = nullptr;
  QPushButton* cmdQuit_ = nullptr;
  QPushButton* cmdAllShow_ = nullptr;
};

}  // namespace varnholt
