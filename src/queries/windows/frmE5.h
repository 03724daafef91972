#pragma once

#include <QChar>
#include <QDialog>
#include <QString>

#include "store/Seams.h"

class QTableWidget;

namespace varnholt {

// 合計數為0: the agencies whose total is zero in one month table of the period chosen in the
// month chooser (the zero-total tag, "3b"), table by table, and the list to a workbook. It opens
// on table B. Its tag is the zero-total tag at first, then the period and the letter of the
// table last listed ("3D"). Leaving it clears the zero-total and query tags and shows the main
// window.
class frmE5 : public QDialog {
  Q_OBJECT

 public:
  explicit frmE5(const Seams& seams, QWidget* parent = nullptr);

  const QString& tag() const { return tag_; }

  // 回主畫面, Escape and the close box.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void listTable(QChar letter);
  void printList();

  Seams seams_;
  int period_ = 0;  // 0 when the tag names no period
  QString tag_;
  QTableWidget* spd_ = nullptr;
};

}  // namespace varnholt
