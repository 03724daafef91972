#pragma once

#include <QDialog>
#include <vector>

#include "reporting/SubordinateFile.h"
#include "store/Seams.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace varnholt {

// 報送資料－產生所屬機關檔: the user picks one individual subordinate agency and the program
// builds its database file in BACKUP. Leaving it, or a finished generation, shows the main
// window again.
class frmC5 : public QDialog {
  Q_OBJECT

 public:
  explicit frmC5(const Seams& seams, QWidget* parent = nullptr);

  // 回主畫面, Escape and the close box.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void choose(int index);
  void generate();

  Seams seams_;
  std::vector<SubordinateFile::Subordinate> subordinates_;
  QComboBox* comboList_ = nullptr;
  QLabel* label2_ = nullptr;
  QPushButton* cmdNext_ = nullptr;
};

}  // namespace varnholt
