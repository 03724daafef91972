#pragma once

#include <QDialog>
#include <optional>

#include "common/Navigator.h"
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
// (its parent) and opens the table's entry form through the Navigator, which adds the row; the
// entry form's outcome is then kept for that window. 回上層, Escape and the close box close the
// picker and clear all four add markers (Rejected).
class frmUno : public QDialog {
  Q_OBJECT

 public:
  // `callerTitle`: the title of the editing window, which the entry form's title begins with.
  frmUno(const Seams& seams, QString callerTitle, QWidget* parent = nullptr);

  // How the entry form opened by 下一步 ended; nothing when none was opened.
  std::optional<Navigator::EntryOutcome> entryOutcome() const { return entryOutcome_; }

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
  QString callerTitle_;
  std::optional<Navigator::EntryOutcome> entryOutcome_;
  QComboBox* list_ = nullptr;
  QLabel* chosen_ = nullptr;
};

}  // namespace varnholt
