#pragma once

#include <QDialog>
#include <QPointer>
#include <vector>

#include "entry/EntryRules.h"
#include "store/Seams.h"

class QPushButton;

namespace varnholt {

class AmountBox;

// The entry form of a report table (frmA11 for table B, frmA21 A, frmA31 D, frmA41 C): one row
// of the table's shared recordset, at which the calling list or consolidated window positioned
// it, as a column of amount boxes (Text1(1)...) with the total box Text1(0) apart below. It
// checks that the total equals the sum of the added columns, stores the row and brings the
// total row up to date. Its one button, cmdQuit, reads "回上層" while there is nothing to check
// and "檢查合計" once the figures changed or do not add up.
//
// Shown modally with exec(). When it closes, outcome() tells the caller what to do: come back
// refreshed, or close quietly because the form has sent the user on to the window where a
// wrong total is corrected (that window has closed again by then).
class frmA11 : public QDialog {
  Q_OBJECT

 public:
  enum class Outcome { BackToCaller, Elsewhere };

  inline static const QString kLeaveCaption = QStringLiteral("回上層");
  inline static const QString kCheckCaption = QStringLiteral("檢查合計");

  // `callerTitle` is the title of the list or consolidated window that opens the form.
  frmA11(QChar letter, QString callerTitle, const Seams& seams, QWidget* parent = nullptr);

  QChar letter() const { return letter_; }
  Outcome outcome() const { return outcome_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void buildControls();
  void load();
  EntryContext context() const;
  double addedSum() const;

  void quitClicked();
  void checkTotal();
  void store();
  void leave();
  void depart(const Departure& departure);
  void recoverAfterFailedStore(int position);

  void boxLeft(AmountBox* box);
  void checkLeftBox();
  bool boxesWellFormed();
  void refuseFormat(AmountBox* box);

  QChar letter_;
  QString callerTitle_;
  Seams seams_;

  std::vector<AmountBox*> boxes_;  // Text1(0) .. Text1(n-2)
  QPushButton* cmdQuit_ = nullptr;
  QString rowCode_;
  bool adding_ = false;  // a new row of add mode, not stored yet
  QPointer<AmountBox> leftBox_;
  Outcome outcome_ = Outcome::BackToCaller;
};

}  // namespace varnholt
