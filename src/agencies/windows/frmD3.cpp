/*
 * Edits the working agency's own data in six line edits built from kBoxes and indexed by
 * WorkingAgencyData::Box. Both password boxes hold a placeholder until one of them is edited;
 * after that, passwordTyped_ tells the save that a new password was typed. The e-mail text is
 * cleaned and checked when 儲存 gains the focus, or at the latest on save. Any change to that text
 * resets emailChecked_. save then runs WorkingAgencyData's checks and stores through it, and on
 * success returns to the main window.
 */
#include "agencies/windows/frmD3.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "agencies/EmailAddresses.h"
#include "agencies/windows/WindowLayout.h"
#include "common/Failure.h"
#include "common/Navigator.h"
#include "common/Prompter.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/Controls.h"
#include "common/widgets/WindowSupport.h"
#include "store/Session.h"

namespace varnholt {

namespace {

// Stands in the password boxes for the stored password, which is kept only as its hash.
const QString kUnchangedPassword(5, QChar(0x2022));

// One row of the form: caption text, the box's maximum length, and its tool tip.
struct BoxSpec {
  const char16_t* label;
  int maxLength;
  const char16_t* toolTip;
};

// Text1(0)..Text1(5). The e-mail box keeps to the 50 characters that WHO.TXT holds.
const BoxSpec kBoxes[] = {
    {u"機關名稱：", 20, u"機關名稱最多二十個中文字"},
    {u"機關密碼：", 5, u"密碼最多五碼"},
    {u"確認密碼：", 5, u"密碼最多五碼"},
    {u"上傳位址：", 50, u"請輸入接收電傳檔之彙整機關 E-MAIL 位址 (限 50 字元)"},
    {u"承辦人員：", 8, u"請輸入承辦人員姓名 (限 8 字元)"},
    {u"聯絡電話：", 30, u"請輸入承辦人員聯絡電話 (限 30 字元)"},
};

}  // namespace

frmD3::frmD3(const Seams& seams, QWidget* parent) : QDialog(parent), seams_(seams) {
  setObjectName(QStringLiteral("frmD3"));
  setWindowTitle(QStringLiteral("更換作業機關資料"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(10);
  QLabel* code = namedLabel(this, QStringLiteral("Label1"), {});
  QLabel* codeCaption = namedLabel(this, QStringLiteral("lblPmt(0)"), QStringLiteral("機關代碼："));
  codeCaption->setBuddy(code);
  grid->addWidget(codeCaption, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(code, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
  const QFontMetrics metrics(font());
  // Box Text1(i) and its caption lblPmt(i+1) go on grid row i+1, below the code row.
  for (int i = 0; i < 6; ++i) {
    const BoxSpec& form = kBoxes[i];
    auto* edit = named<QLineEdit>(this, QStringLiteral("Text1(%1)").arg(i));
    edit->setMaxLength(form.maxLength);
    edit->setToolTip(QString::fromUtf16(form.toolTip));
    QLabel* caption =
        namedLabel(this, QStringLiteral("lblPmt(%1)").arg(i + 1), QString::fromUtf16(form.label));
    caption->setBuddy(edit);
    grid->addWidget(caption, i + 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(edit, i + 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    // The window filters every box, so Enter moves on as Tab does and the text is selected on
    // focus.
    edit->installEventFilter(this);
    // boxes_ is indexed by Box, so kBoxes must list the boxes in the enum's order.
    boxes_[i] = edit;
  }
  QLineEdit* password = box(Box::Password);
  QLineEdit* again = box(Box::PasswordAgain);
  for (QLineEdit* secret : {password, again}) {
    makePasswordBox(*secret);
    // textEdited fires only for user edits, so filling the boxes below does not count as typing a
    // password.
    connect(secret, &QLineEdit::textEdited, this, [this, secret] { passwordEdited(secret); });
  }
  // textChanged also fires when checkEmail writes back the cleaned text. checkEmail sets the flag
  // after that write, so the flag ends true.
  connect(box(Box::Email), &QLineEdit::textChanged, this, [this] { emailChecked_ = false; });
  box(Box::Email)->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
  box(Box::ContactTel)->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);

  const int frame = 16;
  box(Box::Name)->setFixedWidth(metrics.horizontalAdvance(QString(21, QChar(0x570B))) + frame);
  password->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("00000000")) + frame);
  again->setFixedWidth(password->width());
  box(Box::Email)->setFixedWidth(metrics.horizontalAdvance(QString(40, QLatin1Char('m'))) + frame);
  box(Box::ContactName)
      ->setFixedWidth(metrics.horizontalAdvance(QString(9, QChar(0x570B))) + frame);
  box(Box::ContactTel)
      ->setFixedWidth(metrics.horizontalAdvance(QString(31, QLatin1Char('0'))) + frame);

  // The notes stand beside the two password boxes.
  const QString notes[] = {QStringLiteral("註：更換新密碼時"),
                           QStringLiteral("　　請務必輸入確認密碼")};
  for (int i = 0; i < 2; ++i) {
    QLineEdit* secret = i == 0 ? password : again;
    auto* line = new QHBoxLayout;
    // Each password box leaves its grid cell and joins a row with its note, on the same grid row.
    grid->removeWidget(secret);
    line->addWidget(secret);
    line->addSpacing(16);
    line->addWidget(namedLabel(this, QStringLiteral("lblNote(%1)").arg(i), notes[i]));
    line->addStretch();
    grid->addLayout(line, i + 2, 1);
  }

  command2_ = namedButton(this, QStringLiteral("Command2"), QStringLiteral("儲存"));
  cmdQuit_ = namedButton(this, QStringLiteral("cmdQuit"), QStringLiteral("放棄"));
  for (QPushButton* button : {command2_, cmdQuit_}) {
    button->setAutoDefault(true);  // Enter on a focused button presses it
  }
  // The save button is filtered for its focus-in, which starts the e-mail check.
  command2_->installEventFilter(this);
  connect(command2_, &QPushButton::clicked, this, &frmD3::save);
  connect(cmdQuit_, &QPushButton::clicked, this, &frmD3::reject);

  window_layout::form(*this, grid, {command2_, cmdQuit_});

  // Tab order runs through the boxes by index, then 儲存, then 放棄.
  for (int i = 0; i < 5; ++i) setTabOrder(boxes_[i], boxes_[i + 1]);
  setTabOrder(boxes_[5], command2_);
  setTabOrder(command2_, cmdQuit_);

  // The data as stored now.
  const AgencySettings& agency = seams_.session.agency;
  code->setText(agency.code);
  box(Box::Name)->setText(agency.name);
  // An empty stored password leaves both boxes empty instead of showing the placeholder.
  const QString shownPassword = agency.password.isEmpty() ? QString() : kUnchangedPassword;
  password->setText(shownPassword);
  again->setText(shownPassword);
  box(Box::Email)->setText(agency.email);
  box(Box::ContactName)->setText(agency.contactName);
  box(Box::ContactTel)->setText(agency.contactTel);
  box(Box::Name)->setFocus();
}

QLineEdit* frmD3::box(Box which) const {
  return boxes_[static_cast<int>(which)];
}

bool frmD3::eventFilter(QObject* watched, QEvent* event) {
  if (watched == command2_) {
    // The e-mail check runs once "儲存" has the focus, before any click is handled.
    if (event->type() == QEvent::FocusIn && !emailChecked_) {
      QPointer<QPushButton> button(command2_);
      // Queued, so the focus change completes first. The check is skipped if the button is gone,
      // has lost the focus again, or the e-mail was checked in the meantime.
      QMetaObject::invokeMethod(
          this,
          [this, button] {
            if (button && button->hasFocus() && !emailChecked_) checkEmail();
          },
          Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
  }
  if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        focusNextChild();  // Enter moves on as Tab does
        return true;
      }
    }
    if (event->type() == QEvent::FocusIn) selectAllSoon(*edit);
  }
  return QDialog::eventFilter(watched, event);
}

void frmD3::passwordEdited(QLineEdit* edited) {
  // Only the first user edit after opening clears the placeholder; later edits are ordinary
  // typing.
  if (passwordTyped_) return;
  passwordTyped_ = true;
  QLineEdit* other = edited == box(Box::Password) ? box(Box::PasswordAgain) : box(Box::Password);
  QString typed = edited->text();
  // Removes every placeholder character and keeps what was typed, so the five placeholders plus a
  // typed 7 leave "7". The other box is cleared, so the confirmation must be typed again.
  typed.remove(kUnchangedPassword.front());
  edited->setText(typed);
  other->clear();
}

bool frmD3::checkEmail() {
  QLineEdit* email = box(Box::Email);
  // The cleaned text replaces the box's text even when the check fails, so the box shows what was
  // checked.
  const QString cleaned = emailaddresses::clean(email->text());
  email->setText(cleaned);
  if (const auto bad = emailaddresses::check(cleaned)) {
    if (bad->alert) seams_.prompter.alertBeep();
    seams_.prompter.warning(emailaddresses::failureMessage(bad->number));
    // emailChecked_ stays false, so the next focus on 儲存 or the next save checks again.
    email->setFocus(Qt::OtherFocusReason);
    return false;
  }
  emailChecked_ = true;
  return true;
}

void frmD3::save() {
  // A click can arrive before the queued focus-in check has run, so save checks for itself while
  // the flag is false.
  if (!emailChecked_ && !checkEmail()) return;
  const WorkingAgencyData::Texts texts{
      box(Box::Name)->text(),  box(Box::Password)->text(),    box(Box::PasswordAgain)->text(),
      box(Box::Email)->text(), box(Box::ContactName)->text(), box(Box::ContactTel)->text(),
      passwordTyped_};
  Prompter& prompter = seams_.prompter;
  // Refusals come before anything is stored, and each names the box that takes the focus.
  if (const auto refusal = WorkingAgencyData::confirming(texts)) {
    prompter.alertWarning(refusal->message);
    box(refusal->focus)->setFocus(Qt::OtherFocusReason);
    return;
  }
  try {
    std::optional<Failure> fileFailure;
    {
      // The busy cursor ends before any message is shown.
      const BusyCursor busy;
      fileFailure = WorkingAgencyData(seams_.session).save(texts);
    }
    // The data is stored; only WHO.TXT is behind, and the next save writes it again.
    if (fileFailure) showFailure(prompter, *fileFailure);
  } catch (const Failure& failure) {
    showFailure(prompter, failure);  // nothing was stored; the window stays
    return;
  }
  prompter.alertBeep();
  prompter.show({QStringLiteral("更新完畢，回上層。"), QStringLiteral("作業訊息"), Icon::None,
                 Buttons::Ok, Answer::Ok});
  // The dialog is accepted only after the message is acknowledged, and then the main window is
  // shown.
  QDialog::accept();
  seams_.navigator.showMainWindow();
}

void frmD3::reject() {
  QDialog::reject();
  seams_.navigator.showMainWindow();
}

}  // namespace varnholt
