/*
 * Builds the login dialog and checks the typed password. The constructor lays out a drawn logo,
 * the product name, a greeting with the working agency's name, a password box holding a
 * five-character placeholder, and the 登入 and 離開 buttons. It also sets session_.upperConsolidator
 * from the agency code, so that flag is set as soon as the dialog exists, whether or not the login
 * succeeds. The event filter selects the password box's text each time the box gains focus. logIn
 * asks AgencyLogin only when the box was edited: a Failure is shown and the dialog stays open, a
 * wrong answer is warned about and reselected, and a right one clears the box and accepts.
 */
#include "store/windows/frmSplash.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Failure.h"
#include "common/Prompter.h"
#include "common/widgets/BusyCursor.h"
#include "common/widgets/Controls.h"
#include "common/widgets/WindowSupport.h"
#include "store/AgencyKind.h"
#include "store/AgencyLogin.h"
#include "store/Session.h"

namespace varnholt {

namespace {

// The maker's logo: a blue tile with a white "V", drawn as a shape: as text it would load a
// bold face of the Chinese font just for one Latin letter, which costs the start a few
// milliseconds.
QPixmap logo() {
  // The transparent fill lets the corners outside the rounded tile show whatever lies behind the
  // pixmap.
  QPixmap pixmap(96, 96);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gradient(0, 0, 96, 96);
  gradient.setColorAt(0, QColor(0x2b, 0x6c, 0xb0));
  gradient.setColorAt(1, QColor(0x12, 0x3a, 0x6b));
  QPainterPath tile;
  // The tile is inset 2 px on each side of the 96 px square, with a corner radius of 16.
  tile.addRoundedRect(QRectF(2, 2, 92, 92), 16, 16);
  painter.fillPath(tile, gradient);
  QPainterPath letter;
  // One closed outline of the letter: the last point repeats the first.
  letter.addPolygon(
      QPolygonF({{26, 24}, {39, 24}, {48, 56}, {57, 24}, {70, 24}, {54, 72}, {42, 72}, {26, 24}}));
  painter.fillPath(letter, Qt::white);
  return pixmap;
}

}  // namespace

frmSplash::frmSplash(Session& session, Prompter& prompter, QWidget* parent)
    : QDialog(parent), session_(session), prompter_(prompter) {
  setObjectName(QStringLiteral("frmSplash"));
  setWindowTitle(QStringLiteral("歡迎使用"));
  // A fixed dialog without a close box: it is left through "離開" or Esc.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint);

  auto* imgLogo = namedLabel(this, QStringLiteral("imgLogo"), {});
  imgLogo->setPixmap(logo());
  auto* lblProductName =
      namedLabel(this, QStringLiteral("lblProductName"), QStringLiteral("Varnholt"));
  QFont big = lblProductName->font();
  // Doubles the label's own size; for example, 9 pt becomes 18 pt.
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  lblProductName->setFont(big);
  auto* platform =
      namedLabel(this, QStringLiteral("lblPlatform(0)"), QStringLiteral("106年視窗版"));
  platform->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* greeting = namedLabel(this, QStringLiteral("lblwho(1)"),
                              session_.agency.name + QStringLiteral(" 您好！"));
  auto* prompt = namedLabel(this, QStringLiteral("lblPlatform(1)"), QStringLiteral("請輸入密碼"));

  Text1_ = named<QLineEdit>(this, QStringLiteral("Text1"));
  Text1_->setMaxLength(5);
  makePasswordBox(*Text1_);
  // Sized for eight zeros plus 16 px, so the box is wider than the five characters it can hold.
  Text1_->setFixedWidth(Text1_->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
  prompt->setBuddy(Text1_);
  // Lets eventFilter see this box's FocusIn events.
  Text1_->installEventFilter(this);

  auto* Command1 = namedDialogButton(this, QStringLiteral("Command1"), QStringLiteral("登入"));
  // As the default button, it makes Enter in the password box run logIn.
  Command1->setDefault(true);
  auto* cmdQuit = namedDialogButton(this, QStringLiteral("cmdQuit"), QStringLiteral("離開"));
  connect(Command1, &QPushButton::clicked, this, &frmSplash::logIn);
  connect(cmdQuit, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects as well

  auto* titles = new QVBoxLayout;
  titles->addWidget(lblProductName);
  titles->addWidget(platform);
  auto* top = new QHBoxLayout;
  top->addWidget(imgLogo);
  top->addSpacing(16);
  top->addLayout(titles);

  auto* password = new QHBoxLayout;
  password->addWidget(prompt);
  password->addWidget(Text1_);
  password->addStretch();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addSpacing(16);
  buttons->addWidget(cmdQuit);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 16);
  layout->addLayout(top);
  layout->addSpacing(12);
  layout->addWidget(greeting);
  layout->addLayout(password);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Five placeholder characters: typing replaces them, and they never match a password.
  Text1_->setText(QStringLiteral("*****"));
  Text1_->setFocus();
  session_.upperConsolidator = isUpperConsolidatorCode(session_.agency.code);
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1_ && event->type() == QEvent::FocusIn) selectAllSoon(*Text1_);
  // The event is passed on and never consumed here.
  return QDialog::eventFilter(watched, event);
}

void frmSplash::logIn() {
  // The placeholder stands until the user types: untouched, it is no answer at all.
  bool right = false;
  // If the box is unedited, right stays false and no login is tried, so the wrong-password warning
  // follows.
  if (Text1_->isModified()) {
    try {
      const BusyCursor busy;
      right = AgencyLogin(session_).logIn(Text1_->text());
    } catch (const Failure& failure) {
      showFailure(prompter_, failure);
      return;
    }
  }
  if (!right) {
    prompter_.alertWarning(QStringLiteral("密碼錯誤，請重新輸入。"));
    Text1_->setFocus();
    // The text is selected so that the next attempt overwrites the wrong one.
    Text1_->selectAll();
    return;
  }
  // The box is cleared before accept, so the typed password does not stay in it.
  Text1_->clear();
  accept();
}

}  // namespace varnholt
