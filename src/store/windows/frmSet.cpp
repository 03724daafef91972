/*
 * Builds and runs the settings dialog. Six line edits sit in a grid, and the dialog filters their
 * events: Enter moves on, the code box's keys are screened, text is selected on focus, and each
 * box is checked when left. A failed leave check is held in refused_ and answered by a queued call
 * that returns the focus and warns; movingFocus_ stops that return from checking again. Confirm
 * runs SettingsChecks::confirming, stores the settings through AgencyRegistration, clears the
 * password boxes, writes the backup file and closes the dialog.
 */
#include "store/windows/frmSet.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <optional>

#include "common/Failure.h"
#include "common/Prompter.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/Controls.h"
#include "common/widgets/WindowSupport.h"
#include "store/AgencyRegistration.h"
#include "store/Session.h"

namespace varnholt {

frmSet::frmSet(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), session_(session), prompter_(prompter) {
  setObjectName(QStringLiteral("frmSet"));
  setWindowTitle(QStringLiteral("Varnholt基本環境設定"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(10);
  // The rows are added in tab order. Each call also makes the caption Label1..Label6 from its row
  // number.
  txtUserNo_ = addBox(*grid, 0, QStringLiteral("txtUserNo"), QStringLiteral("機關代碼："), 5,
                      QStringLiteral("機關代碼為五碼"));
  txtUserName_ = addBox(*grid, 1, QStringLiteral("txtUserName"), QStringLiteral("機關名稱："), 20,
                        QStringLiteral("機關名稱最多二十個中文字"));
  txtUserPassword0_ = addBox(*grid, 2, QStringLiteral("txtUserPassword(0)"),
                             QStringLiteral("密　　碼："), 5, QStringLiteral("密碼最多五碼"));
  txtUserPassword1_ = addBox(*grid, 3, QStringLiteral("txtUserPassword(1)"),
                             QStringLiteral("確認密碼："), 5, QStringLiteral("密碼最多五碼"));
  txtWorkName_ = addBox(*grid, 4, QStringLiteral("txtWorkName"), QStringLiteral("承辦人員："), 8,
                        QStringLiteral("承辦人員姓名最多八個中文字"));
  txtWorkTel_ = addBox(*grid, 5, QStringLiteral("txtWorkTel"), QStringLiteral("聯絡電話："), 30,
                       QStringLiteral("承辦人員聯絡電話最多30個字"));
  // The hint stands right beside the confirmation box.
  auto* again = namedLabel(this, QStringLiteral("Label7"), QStringLiteral("（請再輸入一次密碼）"));
  again->setBuddy(txtUserPassword1_);
  auto* confirmation = new QHBoxLayout;
  // The confirmation box leaves its grid cell and shares a row with the hint; that row then takes
  // cell (3, 1).
  grid->removeWidget(txtUserPassword1_);
  confirmation->addWidget(txtUserPassword1_);
  confirmation->addWidget(again);
  confirmation->addStretch();
  grid->addLayout(confirmation, 3, 1);

  // Codes, passwords and the telephone are typed in Latin letters and digits; the name boxes
  // keep whatever input method the user has (Traditional Chinese).
  txtUserNo_->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9]{0,5}")), txtUserNo_));
  // The validator allows 0-5 digits, so a partial or empty code can be typed; its length is judged
  // when the box is left.
  txtUserNo_->setInputMethodHints(Qt::ImhDigitsOnly);
  // With the input method off, only directly typed keys reach the box and its key filter.
  txtUserNo_->setAttribute(Qt::WA_InputMethodEnabled, false);
  for (QLineEdit* secret : {txtUserPassword0_, txtUserPassword1_}) makePasswordBox(*secret);
  txtWorkTel_->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
  txtUserName_->setInputMethodHints(Qt::ImhNone);
  txtWorkName_->setInputMethodHints(Qt::ImhNone);

  const QFontMetrics metrics(font());
  const int frame = 16;
  // Widths come from the font, each with one character to spare: eight zeros for the five-digit
  // boxes, 21 wide characters for the 20-character name, 9 for the 8-character contact and 31
  // digits for the 30-character telephone, each plus a 16-pixel frame.
  txtUserNo_->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("00000000")) + frame);
  txtUserName_->setFixedWidth(metrics.horizontalAdvance(QString(21, QChar(0x570B))) + frame);
  // This reuses the code box's width, which setFixedWidth has just set.
  txtUserPassword0_->setFixedWidth(txtUserNo_->width());
  txtUserPassword1_->setFixedWidth(txtUserNo_->width());
  txtWorkName_->setFixedWidth(metrics.horizontalAdvance(QString(9, QChar(0x570B))) + frame);
  txtWorkTel_->setFixedWidth(metrics.horizontalAdvance(QString(31, QLatin1Char('0'))) + frame);

  cmdOK_ = namedDialogButton(this, QStringLiteral("cmdOK"), QStringLiteral("確定"));
  cmdQuit_ = namedDialogButton(this, QStringLiteral("cmdQuit"), QStringLiteral("取消"));
  for (QPushButton* button : {cmdOK_, cmdQuit_}) {
    button->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("確定確定")) + 24);
  }
  connect(cmdOK_, &QPushButton::clicked, this, &frmSet::confirm);
  connect(cmdQuit_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK_);
  buttons->addSpacing(24);
  buttons->addWidget(cmdQuit_);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 16);
  layout->addLayout(grid);
  layout->addSpacing(12);
  layout->addLayout(buttons);
  // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  for (QLineEdit* edit : {txtUserNo_, txtUserName_, txtUserPassword0_, txtUserPassword1_,
                          txtWorkName_, txtWorkTel_}) {
    // All six boxes send their events through eventFilter, which tells them apart with boxOf.
    edit->installEventFilter(this);
  }
  setTabOrder(txtUserNo_, txtUserName_);
  setTabOrder(txtUserName_, txtUserPassword0_);
  setTabOrder(txtUserPassword0_, txtUserPassword1_);
  setTabOrder(txtUserPassword1_, txtWorkName_);
  setTabOrder(txtWorkName_, txtWorkTel_);
  setTabOrder(txtWorkTel_, cmdOK_);
  setTabOrder(cmdOK_, cmdQuit_);
  txtUserNo_->setFocus();
}

QLineEdit* frmSet::addBox(QGridLayout& grid, int row, const QString& name, const QString& label,
                          int maxLength, const QString& toolTip) {
  auto* edit = named<QLineEdit>(this, name);
  edit->setMaxLength(maxLength);
  edit->setToolTip(toolTip);
  auto* caption = namedLabel(this, QStringLiteral("Label%1").arg(row + 1), label);
  caption->setBuddy(edit);
  grid.addWidget(caption, row, 0, Qt::AlignRight | Qt::AlignVCenter);
  grid.addWidget(edit, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
  return edit;
}

QLineEdit* frmSet::box(Box which) const {
  switch (which) {
    case Box::Code:
      return txtUserNo_;
    case Box::Name:
      return txtUserName_;
    case Box::Password:
      return txtUserPassword0_;
    case Box::PasswordAgain:
      return txtUserPassword1_;
    case Box::ContactName:
      return txtWorkName_;
    case Box::ContactTel:
      return txtWorkTel_;
  }
  // This is reached only for a value outside the enum.
  return nullptr;
}

std::optional<SettingsChecks::Box> frmSet::boxOf(const QObject* widget) const {
  for (Box which : {Box::Code, Box::Name, Box::Password, Box::PasswordAgain, Box::ContactName,
                    Box::ContactTel}) {
    if (box(which) == widget) return which;
  }
  return std::nullopt;
}

bool frmSet::eventFilter(QObject* watched, QEvent* event) {
  const std::optional<Box> which = boxOf(watched);
  // Events of other objects, such as the two buttons, go to the base filter untouched.
  if (!which) return QDialog::eventFilter(watched, event);
  auto* edit = static_cast<QLineEdit*>(watched);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        focusNextChild();  // Enter moves on as Tab does
        // Returning true consumes the key, so neither the box nor the dialog sees Enter.
        return true;
      }
      // A true result from handleCodeKey drops the key.
      if (*which == Box::Code) return handleCodeKey(*key);
      break;
    }
    case QEvent::FocusIn:
      // Every box except the code box has its whole text selected when it gains the focus.
      if (*which != Box::Code) selectAllSoon(*edit);
      break;
    case QEvent::FocusOut:
      checkLeaving(edit, *which);
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

// Digits pass; Backspace takes the last digit off wherever the caret is; every other
// character is swallowed. Keys that type nothing (Tab, Esc, the arrows) keep their meaning.
bool frmSet::handleCodeKey(QKeyEvent& key) {
  // Backspace always chops the last character: "37000" with the caret after "3" becomes "3700".
  if (key.key() == Qt::Key_Backspace) {
    QString text = txtUserNo_->text();
    text.chop(1);
    txtUserNo_->setText(text);
    return true;
  }
  if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Escape) {
    return false;
  }
  const QString text = key.text();
  // Keys that type nothing, such as the arrows, Home or Delete, keep their default behaviour.
  if (text.isEmpty()) return false;
  // Only a single ASCII digit passes; the validator then still caps the code at five digits.
  const bool digit = text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
  return !digit;
}

// A box with a bad value cannot be left for another box or "確定": the message comes once the
// focus has moved, and the focus goes back. Leaving for "取消", or losing the focus to a
// message box or another window, checks nothing.
void frmSet::checkLeaving(QLineEdit* left, Box which) {
  // Skipped while the dialog moves the focus itself, or while a refusal is pending, so one bad box
  // yields one message.
  if (movingFocus_ || refused_ != nullptr) return;
  QWidget* next = QApplication::focusWidget();
  // The check runs only when the focus has gone to another widget inside this dialog other than
  // the cancel button; a null focus or a widget elsewhere means another window or a message box.
  if (next == nullptr || next == cmdQuit_ || !isAncestorOf(next)) return;
  const std::optional<QString> message = SettingsChecks::leaving(which, left->text());
  if (!message) return;
  // Recording the box before queuing blocks further leave checks and confirm until the warning has
  // been shown.
  refused_ = left;
  // The call is queued so the warning opens only after the current focus change has finished.
  QMetaObject::invokeMethod(
      this, [this, text = *message] { refuseLeaving(text); }, Qt::QueuedConnection);
}

void frmSet::refuseLeaving(const QString& message) {
  QLineEdit* left = refused_;
  if (left == nullptr) return;
  // The focus returns before the warning, so the refused box is active again when the message
  // closes.
  moveFocusTo(left);
  prompter_.alertWarning(message);
  // refused_ is cleared only after the warning returns, so focus changes during the message box
  // check nothing.
  refused_ = nullptr;
}

void frmSet::moveFocusTo(QLineEdit* target) {
  // The flag covers the FocusOut that this focus move causes, which would otherwise start a leave
  // check.
  movingFocus_ = true;
  target->setFocus(Qt::OtherFocusReason);
  movingFocus_ = false;
}

void frmSet::confirm() {
  if (refused_ != nullptr) return;  // a box's own check is about to answer
  const SettingsChecks::Texts texts{txtUserNo_->text(),        txtUserName_->text(),
                                    txtUserPassword0_->text(), txtUserPassword1_->text(),
                                    txtWorkName_->text(),      txtWorkTel_->text()};
  // A refusal warns, puts the focus on its box and stores nothing.
  if (const auto refusal = SettingsChecks::confirming(texts)) {
    prompter_.alertWarning(refusal->message);
    moveFocusTo(box(refusal->focus));
    return;
  }
  AgencyRegistration registration(session_);
  std::optional<Failure> failed;
  {
    // The busy cursor lasts only for the store and is gone before any failure message opens.
    const BusyCursor busy;
    try {
      registration.store(
          {texts.code, texts.name, texts.password, texts.contactName, texts.contactTel});
    } catch (const Failure& failure) {
      failed = failure;
    }
  }
  if (failed) {
    showFailure(prompter_, *failed);  // nothing was stored
    return;
  }
  // The password boxes are cleared once the settings are stored.
  txtUserPassword0_->clear();
  txtUserPassword1_->clear();
  try {
    registration.writeBackupFileAndTidyFolders();
  } catch (const Failure& failure) {
    // The agency is set up; only its settings backup file is missing, and the next save of
    // the agency's data writes it again.
    showFailure(prompter_, failure);
  }
  // The dialog is accepted after a successful store, whether or not the backup file was written.
  accept();
}

}  // namespace varnholt
