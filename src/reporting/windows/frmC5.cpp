/*
 * A fixed-size dialog lists the individual subordinates, loaded once in the constructor, and shows
 * the chosen code beside the prompt. On 下一步 it hands the chosen entry to
 * SubordinateFile::generate. The combo box's index is also the index into subordinates_, so both
 * choose and generate check it against the vector's size. Closing the window, 回主畫面, Escape and a
 * successful generation all run reject, which also asks the navigator for the main window.
 */
#include "reporting/windows/frmC5.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "common/Failure.h"
#include "common/Navigator.h"
#include "common/widgets/Controls.h"
#include "common/widgets/WindowSupport.h"
#include "store/Session.h"

namespace varnholt {

frmC5::frmC5(const Seams& seams, QWidget* parent) : QDialog(parent), seams_(seams) {
  setObjectName(QStringLiteral("frmC5"));
  setWindowTitle(QStringLiteral("報送資料－產生所屬機關檔"));
  // Fixed single border with a close box, no minimise or maximise button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  QLabel* label1 = namedLabel(this, QStringLiteral("Label1"), QStringLiteral("請由清單選擇機關："));
  label2_ = namedLabel(this, QStringLiteral("Label2"), {});
  // Label2 is kept at least six digits wide, so the fixed-size window does not change width when a
  // code appears.
  label2_->setMinimumWidth(label2_->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
  comboList_ = named<QComboBox>(this, QStringLiteral("comboList"));
  // The combo box is sized for 28 characters of "code name" rather than for its longest entry.
  comboList_->setMinimumContentsLength(28);
  comboList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  label1->setBuddy(comboList_);
  cmdNext_ = namedButton(this, QStringLiteral("cmdNext"), QStringLiteral("下一步"));
  cmdNext_->setDefault(true);
  QPushButton* quit = namedButton(this, QStringLiteral("cmdQuit"), QStringLiteral("回主畫面"));
  for (QPushButton* button : {cmdNext_, quit}) {
    // Each button gets 8 pixels more than its natural height.
    button->setMinimumHeight(button->sizeHint().height() + 8);
  }

  auto* chooser = new QGridLayout;
  chooser->addWidget(label1, 0, 0);
  chooser->addWidget(label2_, 0, 1);
  chooser->addWidget(comboList_, 1, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdNext_);
  buttons->addWidget(quit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(chooser);
  layout->addSpacing(12);
  layout->addLayout(buttons);
  // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // This is connected before the list is filled: adding the first item moves the index from -1 to
  // 0 and calls choose.
  connect(comboList_, &QComboBox::currentIndexChanged, this, &frmC5::choose);
  connect(cmdNext_, &QPushButton::clicked, this, &frmC5::generate);
  connect(quit, &QPushButton::clicked, this, &frmC5::reject);

  // A failure reading UNIT is shown and leaves subordinates_ empty, which disables 下一步 below.
  try {
    subordinates_ = SubordinateFile::individualSubordinates(seams_.session.db());
  } catch (const Failure& failure) {
    showFailure(seams_.prompter, failure);
  }
  for (const SubordinateFile::Subordinate& subordinate : subordinates_) {
    comboList_->addItem(subordinate.entry());
  }
  cmdNext_->setEnabled(!subordinates_.empty());
  // Called explicitly so Label2 is also set when the list is empty and no index change was
  // signalled.
  choose(comboList_->currentIndex());
}

void frmC5::choose(int index) {
  const bool chosen = index >= 0 && index < static_cast<int>(subordinates_.size());
  label2_->setText(chosen ? subordinates_[static_cast<size_t>(index)].code : QString());
}

void frmC5::generate() {
  const int index = comboList_->currentIndex();
  // This guards the -1 index of an empty combo box.
  if (index < 0 || index >= static_cast<int>(subordinates_.size())) return;
  if (!SubordinateFile(seams_.session, seams_.prompter)
           .generate(subordinates_[static_cast<size_t>(index)])) {
    return;  // told; the user may choose again or leave
  }
  // Uses reject rather than accept, so the main window comes back after a successful generation.
  reject();
}

void frmC5::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centres the window only when the program shows it, not when the window system does.
  if (!event->spontaneous()) centreOnScreen(*this);
}

// Escape closes the window when the key is released, not through a cancel button.
void frmC5::keyPressEvent(QKeyEvent* event) {
  // The press is swallowed so QDialog's own Escape handling does not close the window on press.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmC5::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeated events are ignored, so only the real release closes the window.
  if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
    reject();
    return;
  }
  QDialog::keyReleaseEvent(event);
}

void frmC5::reject() {
  // The dialog is hidden first, then the navigator shows the main window.
  QDialog::reject();
  seams_.navigator.showMainWindow();
}

}  // namespace varnholt
