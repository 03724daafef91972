/*
 * Builds the month chooser dialog, fills it from the session's operation tags and returns the
 * user's answers through choice(). The constructor creates every widget. fill() then picks the
 * layout and shows one widget of each overlapping pair: the radio buttons and agency list, or the
 * check boxes and table combo. Signals keep each combo's enabled state in step with its button.
 * chooseAgency() copies the chosen agency's code into the hidden Label4_, and choice() reads every
 * widget once the dialog has closed.
 */
#include "navigation/windows/frmMon.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/Controls.h"
#include "navigation/ChooserModel.h"
#include "store/Session.h"

namespace varnholt {

frmMon::frmMon(Session& session, const Clock& clock, QWidget* parent)
    : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("frmMon"));
  setWindowTitle(QStringLiteral("輸入選擇項目值"));
  // The dialog has only a title and a close box, with no minimise or maximise button; together
  // with SetFixedSize below, it cannot be resized.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* Label1 = namedLabel(this, QStringLiteral("Label1"), QStringLiteral("請選擇作業月份："));
  comMon_ = named<QComboBox>(this, QStringLiteral("comMon"));
  auto* Label2 = namedLabel(this, QStringLiteral("Label2"), QStringLiteral("月"));
  Label3_ = namedLabel(this, QStringLiteral("Label3"), QStringLiteral("請選擇機關名稱："));
  // Never shown, this label stores the first five characters of the chosen agency entry, which
  // choice() returns as the agency code.
  Label4_ = namedLabel(this, QStringLiteral("Label4"), {});
  Label4_->hide();
  comboAll_ = named<QComboBox>(this, QStringLiteral("comboAll"));
  // The width is set for 22 characters rather than by the longest entry, so long agency names do
  // not widen the dialog.
  comboAll_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  comboAll_->setMinimumContentsLength(22);
  comTable_ = named<QComboBox>(this, QStringLiteral("comTable"));
  comTable_->setEditable(true);  // it can be typed into
  // Typed text is not added to the list, but choice() still returns it through currentText().
  comTable_->setInsertPolicy(QComboBox::NoInsert);
  comTable_->setMinimumContentsLength(16);
  comTable_->lineEdit()->setInputMethodHints(Qt::ImhPreferLatin);
  option0_ = named<QRadioButton>(this, QStringLiteral("Option1(0)"));
  option1_ = named<QRadioButton>(this, QStringLiteral("Option1(1)"));
  check0_ = named<QCheckBox>(this, QStringLiteral("Check1(0)"));
  check1_ = named<QCheckBox>(this, QStringLiteral("Check1(1)"));
  // The option and check boxes carry no visible text; their rows say what they select.
  option0_->setAccessibleName(QStringLiteral("依月份"));
  option1_->setAccessibleName(QStringLiteral("依機關"));
  check0_->setAccessibleName(QStringLiteral("限定月份"));
  check1_->setAccessibleName(QStringLiteral("限定表單"));
  Label1->setBuddy(comMon_);
  Label3_->setBuddy(comboAll_);

  auto* cmdNext = namedDialogButton(this, QStringLiteral("cmdNext"), QStringLiteral("下一步"));
  cmdNext->setDefault(true);
  auto* cmdQuit = namedButton(this, QStringLiteral("cmdQuit"), QStringLiteral("放棄"));
  connect(cmdNext, &QPushButton::clicked, this, &QDialog::accept);
  // Routed to the overridden reject() so the tags are cleared, as they are for the close box;
  // accepting leaves them set.
  connect(cmdQuit, &QPushButton::clicked, this, &frmMon::reject);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(12);
  // option0_ and check0_ share cell (0,0), option1_ and check1_ share (1,0), and comboAll_ and
  // comTable_ share (1,2); fill() makes at most one of each pair visible.
  grid->addWidget(option0_, 0, 0);
  grid->addWidget(check0_, 0, 0);
  grid->addWidget(Label1, 0, 1);
  auto* month = new QHBoxLayout;
  month->setSpacing(6);
  month->addWidget(comMon_);
  month->addWidget(Label2);
  month->addStretch();
  grid->addLayout(month, 0, 2);
  grid->addWidget(option1_, 1, 0);
  grid->addWidget(check1_, 1, 0);
  grid->addWidget(Label3_, 1, 1);
  grid->addWidget(comboAll_, 1, 2);
  grid->addWidget(comTable_, 1, 2);
  grid->addWidget(Label4_, 2, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdNext);
  buttons->addSpacing(16);
  buttons->addWidget(cmdQuit);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 18, 20, 14);
  layout->addLayout(grid);
  layout->addSpacing(10);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(option0_, &QRadioButton::clicked, this, [this] {
    comMon_->setEnabled(true);
    comboAll_->setEnabled(false);
  });
  connect(option1_, &QRadioButton::clicked, this, [this] {
    comMon_->setEnabled(false);
    comboAll_->setEnabled(true);
  });
  // Toggling works because fill() starts each pair in step: check0_ checked with comMon_ enabled,
  // and check1_ unchecked with comTable_ disabled. clicked fires only for user clicks.
  connect(check0_, &QCheckBox::clicked, this,
          [this] { comMon_->setEnabled(!comMon_->isEnabled()); });
  connect(check1_, &QCheckBox::clicked, this,
          [this] { comTable_->setEnabled(!comTable_->isEnabled()); });
  connect(comboAll_, &QComboBox::activated, this, &frmMon::chooseAgency);

  fill(session, clock);
  comMon_->setFocus();
}

void frmMon::fill(Session& session, const Clock& clock) {
  const BusyCursor busy;
  const OperationTags& tags = session.tags;
  const chooser::Layout layout = chooser::layoutFor(tags);

  // Under any other layout, both pairs and Label3_ stay hidden and only the month row remains.
  const bool agencyRow = layout == chooser::Layout::AgencyChoice;
  const bool messages = layout == chooser::Layout::Messages;
  option0_->setVisible(agencyRow);
  option1_->setVisible(agencyRow);
  comboAll_->setVisible(agencyRow);
  check0_->setVisible(messages);
  check1_->setVisible(messages);
  comTable_->setVisible(messages);
  Label3_->setVisible(agencyRow || messages);
  // These defaults also hold for hidden widgets, so choice() reports monthFiltered under the
  // agency layout and byAgency false under the messages layout.
  option0_->setChecked(true);
  comboAll_->setEnabled(false);
  check0_->setChecked(true);
  check1_->setChecked(false);
  comTable_->setEnabled(false);

  comMon_->addItems(chooser::monthEntries());
  comMon_->setCurrentIndex(chooser::preselectedMonthIndex(clock.today()));

  // This branch returns before the agency list is filled, so Label4_ and the returned agency code
  // stay empty.
  if (messages) {
    Label3_->setText(QStringLiteral("請選擇表單：　　"));
    Label3_->setBuddy(comTable_);
    comTable_->addItems(chooser::tableEntries());
    comTable_->setCurrentIndex(0);
    return;
  }
  comboAll_->addItems(
      chooser::agencyEntries(session.db(), tags, session.agency.code, session.upperConsolidator));
  // Selects and records the first agency; an empty list leaves the agency code empty.
  if (comboAll_->count() > 0) chooseAgency(0);
}

void frmMon::chooseAgency(int index) {
  comboAll_->setCurrentIndex(index);
  Label4_->setText(comboAll_->itemText(index).left(5));
}

ChooserChoice frmMon::choice() const {
  ChooserChoice result;
  // The period is one-based: combo index 0 gives period 1.
  result.period = comMon_->currentIndex() + 1;
  result.byAgency = option1_->isChecked();
  result.agencyCode = Label4_->text();
  result.monthFiltered = check0_->isChecked();
  result.tableFiltered = check1_->isChecked();
  result.tableEntry = comTable_->currentText();
  return result;
}

void frmMon::reject() {
  // Runs for 放棄, the close box and Esc alike, clearing the chooser and top-menu tags before the
  // dialog closes.
  session_.tags.chooser.clear();
  session_.tags.clearTopMenus();
  QDialog::reject();
}

void frmMon::keyPressEvent(QKeyEvent* event) {
  // Accepting Esc here stops QDialog from rejecting on the press; the release below does that
  // instead.
  if (event->key() == Qt::Key_Escape) {
    escapePressed_ = true;
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmMon::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeat releases are ignored. A release whose press went elsewhere, such as to a drop-down
  // list it closed, passes on to QDialog.
  if (event->key() == Qt::Key_Escape && !event->isAutoRepeat() && escapePressed_) {
    escapePressed_ = false;
    reject();
    return;
  }
  QDialog::keyReleaseEvent(event);
}

}  // namespace varnholt
