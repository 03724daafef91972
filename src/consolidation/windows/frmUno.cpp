/*
 * Builds the picker with which a consolidated editing window chooses one agency of NOTIN to add by
 * hand: a combo filled afresh from NOTIN each time the window is shown, a hidden label that
 * carries the chosen code, and three buttons. The label, not the combo, is what next() writes into
 * the add marker of the table named by the consolidation tag, before the Navigator opens that
 * table's entry form. printList writes the picked table's workbook and then closes. Every way out
 * other than 下一步 passes through reject(), which empties all the add markers.
 */
#include "consolidation/windows/frmUno.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Failure.h"
#include "common/Navigator.h"
#include "common/Prompter.h"
#include "common/widgets/Controls.h"
#include "common/widgets/ModalWindows.h"
#include "common/widgets/WindowSupport.h"
#include "consolidation/windows/MissingAgenciesSheets.h"
#include "spreadsheet/SpreadsheetOutput.h"
#include "spreadsheet/Workbook.h"
#include "store/Database.h"
#include "store/Session.h"

namespace varnholt {

frmUno::frmUno(const Seams& seams, QString callerTitle, QWidget* parent)
    : QDialog(parent),
      seams_(seams),
      callerTitle_(std::move(callerTitle)),
      list_(named<QComboBox>(this, QStringLiteral("comboNotIn"))),
      chosen_(namedLabel(this, QStringLiteral("Label2"), {})) {
  setObjectName(QStringLiteral("frmUno"));
  setWindowTitle(QStringLiteral("彙整資料－尚未匯入資料的機關清單"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  auto* prompt = namedLabel(this, QStringLiteral("Label1"), QStringLiteral("請由清單選擇機關："));
  prompt->setBuddy(list_);
  chosen_->hide();
  // Room for a code and a name of 20 Chinese characters.
  list_->setMinimumContentsLength(48);
  list_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

  QPushButton* nextButton = namedButton(this, QStringLiteral("cmdNext"), QStringLiteral("下一步"));
  QPushButton* excel = namedButton(this, QStringLiteral("cmdExcel"), QStringLiteral("貼至Excel"));
  QPushButton* quit = namedButton(this, QStringLiteral("cmdQuit"), QStringLiteral("回上層"));
  nextButton->setDefault(true);

  auto* choice = new QGridLayout;
  choice->addWidget(prompt, 0, 0);
  choice->addWidget(chosen_, 0, 1, Qt::AlignRight);
  choice->addWidget(list_, 1, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {nextButton, excel, quit}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choice);
  layout->addSpacing(12);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // activated fires only on a choice made by the user, not on setCurrentIndex, so fillList sets
  // the label itself. left(5) keeps the first five characters of an item such as "37001 name",
  // which is the code when U_NO has five characters.
  connect(list_, &QComboBox::activated, this, [this](int index) {
    chosen_->setText(list_->itemText(index).left(5));
    chosen_->show();
  });
  connect(nextButton, &QPushButton::clicked, this, &frmUno::next);
  connect(excel, &QPushButton::clicked, this, &frmUno::printList);
  connect(quit, &QPushButton::clicked, this, &frmUno::reject);
}

// The list is filled on every show, so a picker shown again reads NOTIN as it stands then.
void frmUno::showEvent(QShowEvent* event) {
  fillList();
  QDialog::showEvent(event);
}

// clear() comes first so that rows from an earlier show are not doubled.
void frmUno::fillList() {
  list_->clear();
  try {
    for (const QVariantList& row :
         seams_.session.db().rows(QStringLiteral("SELECT U_NO, U_NAME FROM NOTIN ORDER BY U_NO"))) {
      list_->addItem(row[0].toString() + QLatin1Char(' ') + row[1].toString());
    }
  } catch (const Failure& failure) {
    // After a failed query the message is shown, and the list keeps any rows that were added
    // before the failure.
    seams_.prompter.inform(failureShortText(failure));
  }
  // With an empty list currentText() is empty, so chosen_ becomes empty and next() then returns
  // without doing anything.
  if (list_->count() > 0) list_->setCurrentIndex(0);
  chosen_->setText(list_->currentText().left(5));
}

void frmUno::next() {
  // A null letter means no consolidation tag is set, so there is no table to add to. The picker
  // closes rejected, which also clears the markers.
  const QChar letter = seams_.session.tags.consolidatedLetter();
  if (letter.isNull()) {
    reject();
    return;
  }
  const QString code = chosen_->text();
  if (code.isEmpty()) return;  // nothing to add
  // menuNumberOfLetter counts from 1, and addMarker is indexed from 0, hence the minus 1.
  seams_.session.tags
      .addMarker[static_cast<size_t>(OperationTags::menuNumberOfLetter(letter) - 1)] = code;
  // accept() hides the picker and settles its result before the entry form runs. entryOutcome_ is
  // filled only after the form returns, for the caller to read through entryOutcome().
  accept();
  if (parentWidget() != nullptr) hideWhileWaiting(*parentWidget());
  try {
    entryOutcome_ = seams_.navigator.openEntryForm(letter, callerTitle_);
  } catch (const Failure& failure) {
    // The window that waits for the form must not stay hidden.
    if (parentWidget() != nullptr) parentWidget()->show();
    showFailure(seams_.prompter, failure);
  }
}

void frmUno::printList() {
  // When no database is present the picker stays open and the add markers are left as they are.
  SpreadsheetOutput output(seams_.session.folder(), seams_.prompter, seams_.desktop);
  if (!output.databasePresent()) return;
  try {
    const Workbook workbook =
        pickedTableWorkbook(seams_.session, seams_.clock, seams_.session.tags.picker);
    // An empty workbook is not presented, but the picker still closes.
    if (!workbook.sheets().empty()) output.present(workbook);
  } catch (const Failure& failure) {
    seams_.prompter.inform(failureShortText(failure));
  }
  // The picker closes after printing, whether it succeeded or failed, and reject() also clears the
  // add markers.
  reject();
}

void frmUno::reject() {
  // All the markers are cleared, not only the one of the current table.
  for (QString& marker : seams_.session.tags.addMarker) marker.clear();
  QDialog::reject();
}

void frmUno::keyPressEvent(QKeyEvent* event) {
  // Escape closes the picker when the key is released.
  if (event->key() == Qt::Key_Escape) {
    // The press is swallowed because QDialog's own handling would reject on the press. The release
    // handler below does the closing instead.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmUno::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    reject();
    return;
  }
  QDialog::keyReleaseEvent(event);
}

}  // namespace varnholt
