#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include "consolidation/ImportPreparation.h"
#include "consolidation/ImportRun.h"
#include "store/Seams.h"

class QLabel;
class QPushButton;

namespace varnholt {

// 彙整資料－各機關電傳檔匯入作業: the import of the month in the consolidation tag ("3B1",
// "13B1"). When shown it prepares (ImportPreparation) and says how many table files it can
// import ("本次可匯入"), or why it can import nothing; 開始匯入 runs the import (ImportRun) with
// the progress in its labels. A run that found errors closes the window by itself and opens the
// consolidation messages of the month (tag month + "e"). 回主畫面 and Escape leave: the
// consolidation tag is cleared and the main window shown again.
class frmB1 : public QDialog, private ImportProgress {
  Q_OBJECT

 public:
  enum class State { Preparing, Ready, NothingToImport, Running, Finished };

  frmB1(const Seams& seams, QWidget* parent = nullptr);

  State state() const { return state_; }

  // The texts of the window, as the system writes them.
  inline static const QString kStartCaption = QStringLiteral("開始匯入");
  inline static const QString kLeaveCaption = QStringLiteral("回主畫面");
  inline static const QString kNoArchiveText = QStringLiteral("　　查無可匯入的壓縮檔");
  inline static const QString kNoTableFileText = QStringLiteral("　　查無可匯入的資料表");
  // "匯入資料有誤！！　　 請至 " … "查詢詳細資料。"
  static QString errorsText();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  void prepare();
  void showReady();
  void endWithText(const QString& text);
  void quitClicked();
  void run();
  void leave();
  bool leavable() const { return state_ != State::Preparing && state_ != State::Running; }

  // ImportProgress: the labels follow the run, repainted a few dozen times a second at most.
  void fileDone(int done, int total) override;
  void summing() override;
  void showProgress(int done, int total);

  Seams seams_;
  QString month_;
  int period_ = 0;
  ImportPlan plan_;
  State state_ = State::Preparing;
  bool prepared_ = false;
  QElapsedTimer sinceRepaint_;

  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* label4_ = nullptr;
  QLabel* label5_ = nullptr;
  QLabel* label6_ = nullptr;
  QPushButton* cmdQuit_ = nullptr;
};

}  // namespace varnholt
