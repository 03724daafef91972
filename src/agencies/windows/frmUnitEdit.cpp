/*
 * Edits the name and periods of one listed agency. The code appears only as a label, and the boxes
 * are filled from the row it was opened with. save settles the periods, runs confirmingEdit on the
 * shown texts, and on a refusal warns and moves the focus without storing. Otherwise it writes the
 * row through SubordinateList::edit by rowid, keeping the code, and accepts.
 */
#include "agencies/windows/frmUnitEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "agencies/SubordinateChecks.h"
#include "agencies/SubordinateList.h"
#include "agencies/windows/UnitFormParts.h"
#include "agencies/windows/WindowLayout.h"
#include "common/Failure.h"
#include "common/Prompter.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/Controls.h"
#include "common/widgets/WindowSupport.h"
#include "store/Session.h"

namespace varnholt {

namespace checks = subordinatechecks;

frmUnitEdit::frmUnitEdit(const ListedAgency& agency, const Seams& seams, QWidget* parent)
    : QDialog(parent), seams_(seams), agency_(agency) {
  setObjectName(QStringLiteral("frmUnitEdit"));
  setWindowTitle(QStringLiteral("編修所屬機關資料"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  QLabel* code = namedLabel(this, QStringLiteral("labU_no"), agency_.row.code);
  name_ = named<QLineEdit>(this, QStringLiteral("txtU_name"));
  unit_form::makeNameBox(*name_);
  name_->setText(agency_.row.name);
  first_ = unit_form::makePeriodBox(*this, QStringLiteral("Combo1"), false);
  last_ = unit_form::makePeriodBox(*this, QStringLiteral("Combo2"), true);
  first_->setCurrentText(agency_.row.firstPeriod);
  // The stored last period is turned into its shown form here; save turns it back with
  // storedLastPeriod.
  last_->setCurrentText(lastPeriodShown(agency_.row.lastPeriod));
  periods_ = new unit_form::PeriodBoxes(*this, *first_, *last_, 12);
  // The working agency reports in every period: its own row changes only its name.
  const bool ownRow = agency_.row.code == seams_.session.agency.code;
  // Disabled boxes keep the row's own periods, so save writes them back unchanged.
  first_->setEnabled(!ownRow);
  last_->setEnabled(!ownRow);

  QGridLayout* grid = unit_form::makeFormGrid(*this, 6, *code, *code, *name_, *first_, *last_);

  QPushButton* cmdOk = namedButton(this, QStringLiteral("cmdOk"), QStringLiteral("儲存"));
  QPushButton* cmdQuit = namedButton(this, QStringLiteral("cmdQuit"), QStringLiteral("放棄"));
  // No Enter filter is installed here, so Enter in the name box presses "儲存" as the default
  // button.
  cmdOk->setDefault(true);
  connect(cmdOk, &QPushButton::clicked, this, &frmUnitEdit::save);
  connect(cmdQuit, &QPushButton::clicked, this, &frmUnitEdit::reject);

  window_layout::form(*this, grid, {cmdOk, cmdQuit});
  name_->setFocus();
}

void frmUnitEdit::save() {
  if (!periods_->settle()) return;
  Prompter& prompter = seams_.prompter;
  const QString name = name_->text();
  if (const auto refusal =
          checks::confirmingEdit(name, first_->currentText(), last_->currentText())) {
    prompter.alertWarning(refusal->message);
    // A reversed pair goes back to this row's stored periods rather than to fixed defaults.
    if (refusal->kind == checks::EditRefusal::Kind::PeriodsReversed) {
      first_->setCurrentText(agency_.row.firstPeriod);
      last_->setCurrentText(lastPeriodShown(agency_.row.lastPeriod));
      first_->setFocus(Qt::OtherFocusReason);
    } else {
      name_->setFocus(Qt::OtherFocusReason);
    }
    return;
  }
  try {
    std::optional<Failure> fileFailure;
    {
      const BusyCursor busy;
      // The row is found by rowid, and the code is taken from the row as it was opened, so it
      // cannot change.
      fileFailure = SubordinateList(seams_.session)
                        .edit(agency_.rowid, {agency_.row.code, name, first_->currentText(),
                                              checks::storedLastPeriod(last_->currentText())});
    }
    // The change is stored; only a file is behind, and the next change writes it again.
    if (fileFailure) showFailure(prompter, *fileFailure);
  } catch (const Failure& failure) {
    showFailure(prompter, failure);  // nothing was stored; the window stays
    return;
  }
  // The dialog is accepted even when a file failed, because the row is stored.
  accept();
}

}  // namespace varnholt
