#pragma once

#include <QDialog>

#include "consolidation/MessageList.h"
#include "store/Seams.h"

class QTableWidget;

namespace varnholt {

// 彙整訊息查詢: the consolidation messages of the months and tables in the consolidation tag
// ("3e", "13b"), all of them (所有訊息, at opening), the unfinished ones (未完成訊息) or the
// finished ones (已完成訊息); 貼至Excel puts every unfinished message of every month and table
// into a workbook. 回主畫面, Escape and the close box clear the consolidation tag and show the
// main window.
class frmB3 : public QDialog {
  Q_OBJECT

 public:
  // `title`, when not empty, replaces the title the tag gives.
  frmB3(const QString& title, const Seams& seams, QWidget* parent = nullptr);

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void list(MessageList::Kind kind);
  void printUnfinished();

  Seams seams_;
  MessageList messages_;
  QString baseTitle_;
  QTableWidget* spd_ = nullptr;
};

}  // namespace varnholt
