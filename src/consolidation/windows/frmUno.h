#pragma once

#include <QDialog>

#include "store/Seams.h"

class QComboBox;
class QLabel;

namespace varnholt {

// 彙整資料－尚未匯入資料的機關清單: the picker with which a consolidated editing window chooses
// one agency of NOTIN (as its caller left it) to add by hand. Its tag (tags.picker) is the
// editing window's, month + letter ("3B").
//
// 下一步 stores the chosen code in the add marker of the table named by the consolidation tag
// ("3B21" → table B), closes the picker (exec() gives Accepted), hides the window that opened it
// (its parent) and opens the table's entry form through the Navigator, which adds the row.
// 回上層, Escape and the close box close it and clear all four add markers (Rejected).
class frmUno : public QDialog {
  Q_OBJECT

 public:
  frmUno(const Seams& seams, QWidget* parent = nullptr);

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void fillList();
  void next();
  void printList();

  Seams seams_;
  QComboBox* list_;
  QLabel* chosen_;
};

}  // namespace varnholt
