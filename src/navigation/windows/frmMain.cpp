/*
 * The main window builds its menu bar, giving each menu and action the entry name that
 * MainMenuCommands and MainWindowRules use. Each action, and Esc, goes through runCommand to
 * MainMenuCommands::run, with failures shown. Menu states come from rules_.load at construction
 * and from rules_.activate at every window activation. The chooser hook runs frmMon modally and
 * hands an accepted choice to ChooserDispatch. The ending_ and backingUp_ flags coordinate the
 * exits from "結束", Esc and the close box.
 */
#include "navigation/windows/frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "common/Failure.h"
#include "common/Navigator.h"
#include "common/widgets/Controls.h"
#include "common/widgets/WindowSupport.h"
#include "navigation/ChooserDispatch.h"
#include "navigation/windows/frmMon.h"
#include "store/Session.h"

namespace varnholt {

namespace {

// The window's background: a quiet gradient with the program's name.
class Backdrop : public QWidget {
 public:
  explicit Backdrop(QWidget* parent) : QWidget(parent) {}

 protected:
  // A vertical gradient from top to bottom, with the name drawn in a translucent bold font three
  // times the default point size.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0xe8, 0xf0, 0xf8));
    gradient.setColorAt(1, QColor(0xb8, 0xcc, 0xe4));
    painter.fillRect(rect(), gradient);
    QFont font = painter.font();
    font.setPointSize(font.pointSize() * 3);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x2b, 0x6c, 0xb0, 90));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Varnholt\n106年視窗版"));
  }
};

}  // namespace

// The hooks capture this, so commands run the window's chooser and exit. rules_ and commands_ are
// initialised after seams_, in member order.
frmMain::frmMain(const Seams& seams, std::function<bool()> exitBackup, QWidget* parent)
    : QMainWindow(parent),
      seams_(seams),
      exitBackup_(std::move(exitBackup)),
      rules_(seams.session),
      commands_(seams, {[this] { openChooser(); }, [this] { exitFromMenu(); }}) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Varnholt-主畫面"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  // The menus must exist before applyMenuStates at the end of the constructor, because states are
  // applied by finding the actions by name.
  buildMenus();

  auto* central = new Backdrop(this);
  auto* hint = namedLabel(
      central, QStringLiteral("lblHint"),
      QStringLiteral(
          "　請移動〔滑鼠〕至視窗上方功能表，輕擊〔滑鼠〕選取功能表、展開項目、執行作業。"));
  hint->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  hint->setAutoFillBackground(true);
  hint->setContentsMargins(6, 4, 6, 4);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addStretch();
  layout->addWidget(hint);
  setCentralWidget(central);

  // The width is at least 800, widened to fit the menu bar or the hint plus 24 pixels. The height
  // is fixed at 560.
  const int width =
      std::max({800, menuBar()->sizeHint().width() + 24, hint->sizeHint().width() + 24});
  setFixedSize(width, 560);

  // Esc anywhere in the window is "結束", whichever control has the keyboard; an open menu
  // takes its own Esc first.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, [this] { runCommand(QStringLiteral("menX")); });

  rules_.load();
  applyMenuStates();
}

QMenu* frmMain::addMenu(QWidget* parent, const QString& name, const QString& title) {
  QMenu* menu = nullptr;
  if (auto* bar = qobject_cast<QMenuBar*>(parent)) {
    menu = bar->addMenu(title);
  } else {
    menu = static_cast<QMenu*>(parent)->addMenu(title);
  }
  // Naming the menuAction as well lets applyMenuStates find and disable whole submenus such as
  // "menB2" and "menC2" as actions.
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  return menu;
}

QAction* frmMain::addItem(QWidget* menu, const QString& name, const QString& caption) {
  QAction* action = nullptr;
  if (auto* bar = qobject_cast<QMenuBar*>(menu)) {
    action = bar->addAction(caption);
  } else {
    action = static_cast<QMenu*>(menu)->addAction(caption);
  }
  action->setObjectName(name);
  // The name is captured by value, so each action sends its own entry name.
  connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
  return action;
}

void frmMain::buildMenus() {
  QMenuBar* bar = menuBar();

  QMenu* menA = addMenu(bar, QStringLiteral("menA"), QStringLiteral("登錄資料 [&A]"));
  addItem(menA, QStringLiteral("menA1"), QStringLiteral("1. 當年度經常門 　[&1]"));
  addItem(menA, QStringLiteral("menA2"), QStringLiteral("2. 當年度資本門 　[&2]"));
  addItem(menA, QStringLiteral("menA3"), QStringLiteral("3. 以前年度經常門 [&3]"));
  addItem(menA, QStringLiteral("menA4"), QStringLiteral("4. 以前年度資本門 [&4]"));

  QMenu* menB = addMenu(bar, QStringLiteral("menB"), QStringLiteral("彙整資料 [&B]"));
  addItem(menB, QStringLiteral("menB1"), QStringLiteral("1. 匯入資料　 [&1]"));
  QMenu* menB2 = addMenu(menB, QStringLiteral("menB2"), QStringLiteral("2. 編修資料　 [&2]"));
  addItem(menB2, QStringLiteral("menB21"), QStringLiteral("1. 當年度經常門 　[&1]"));
  addItem(menB2, QStringLiteral("menB22"), QStringLiteral("2. 當年度資本門　 [&2]"));
  addItem(menB2, QStringLiteral("menB23"), QStringLiteral("3. 以前年度經常門 [&3]"));
  addItem(menB2, QStringLiteral("menB24"), QStringLiteral("4. 以前年度資本門 [&4]"));
  menB->addSeparator();
  addItem(menB, QStringLiteral("menB3"), QStringLiteral("3. 彙整訊息　 [&3]"));
  addItem(menB, QStringLiteral("menB4"), QStringLiteral("4. 未匯入機關 [&4]"));

  QMenu* menC = addMenu(bar, QStringLiteral("menC"), QStringLiteral("報送資料 [&C]"));
  addItem(menC, QStringLiteral("menC1"), QStringLiteral("1. 產生報送檔 [&1]"));
  QMenu* menC2 = addMenu(menC, QStringLiteral("menC2"), QStringLiteral("2. 郵寄報送檔 [&2]"));
  addItem(menC2, QStringLiteral("menC21"), QStringLiteral("1. MS Outlook　系列 [&1]"));
  addItem(menC2, QStringLiteral("menC22"),
          QStringLiteral("2. MS Outlook Express、LiveMail 系列 [&2]"));
  addItem(menC2, QStringLiteral("menC23"), QStringLiteral("3. 其他郵件軟體 [&3]"));
  menC->addSeparator();
  addItem(menC, QStringLiteral("menC3"), QStringLiteral("3. 列印資料檔 [&3]"));
  addItem(menC, QStringLiteral("menC4"), QStringLiteral("4. 列印累計檔 [&4]"));
  menC->addSeparator();
  addItem(menC, QStringLiteral("menC5"), QStringLiteral("5. 產生所屬檔 [&5]"));

  QMenu* menD = addMenu(bar, QStringLiteral("menD"), QStringLiteral("基本資料 [&D]"));
  addItem(menD, QStringLiteral("menD1"), QStringLiteral("1. 編修所屬機關資料 [&1]"));
  addItem(menD, QStringLiteral("menD2"), QStringLiteral("2. 匯入所屬機關資料 [&2]"));
  menD->addSeparator();
  addItem(menD, QStringLiteral("menD3"), QStringLiteral("3. 更換作業機關資料 [&3]"));

  QMenu* menE = addMenu(bar, QStringLiteral("menE"), QStringLiteral("資料查詢 [&E]"));
  addItem(menE, QStringLiteral("menE1"), QStringLiteral("1. 當年度經常門　 [&1]"));
  addItem(menE, QStringLiteral("menE2"), QStringLiteral("2. 當年度資本門 　[&2]"));
  addItem(menE, QStringLiteral("menE3"), QStringLiteral("3. 以前年度經常門 [&3]"));
  addItem(menE, QStringLiteral("menE4"), QStringLiteral("4. 以前年度資本門 [&4]"));
  menE->addSeparator();
  addItem(menE, QStringLiteral("menE5"), QStringLiteral("5. 合計數為 0 (單月經資門) [&5]"));
  addItem(menE, QStringLiteral("menE6"), QStringLiteral("6. 合計數為 0 (各月經常門) [&6]"));

  QMenu* menH = addMenu(bar, QStringLiteral("menH"), QStringLiteral("系統說明 [&H]"));
  addItem(menH, QStringLiteral("menH1"), QStringLiteral("1. 關於系統　 [&1]"));
  addItem(menH, QStringLiteral("menH2"), QStringLiteral("2. 目錄說明　 [&2]"));
  menH->addSeparator();
  addItem(menH, QStringLiteral("menH3"), QStringLiteral("3. 連結Marlvex [&3]"));

  addItem(bar, QStringLiteral("menX"), QStringLiteral("結束 [&X]"));
}

void frmMain::applyMenuStates() {
  for (const QString& name : MainWindowRules::governedItems()) {
    // findChildren searches recursively, so actions inside submenus are reached too.
    for (QAction* action : findChildren<QAction*>(name)) action->setEnabled(rules_.isEnabled(name));
  }
}

bool frmMain::event(QEvent* event) {
  // Every activation, including a return from any child window, applies the activation rules
  // again.
  if (event->type() == QEvent::WindowActivate) applyActivationRules();
  return QMainWindow::event(event);
}

void frmMain::applyActivationRules() {
  try {
    rules_.activate();
    applyMenuStates();
    // Resetting the flag after a success means a later failure is shown again.
    activationFailureShown_ = false;
  } catch (const Failure& failure) {
    // The menus keep their states. The box would take the activation away and give it back
    // when closed, failing again: the failure is shown once, after this event.
    if (activationFailureShown_) return;
    activationFailureShown_ = true;
    QTimer::singleShot(0, this, [this, failure] { showFailure(seams_.prompter, failure); });
  }
}

void frmMain::runCommand(const QString& item) {
  // A true result returns at once. Otherwise the main window is shown again unless the program is
  // ending.
  if (runShowingFailure(seams_.prompter, [this, &item] { commands_.run(item); })) return;
  // A window that failed to open must not leave the program without a visible window.
  if (!ending_ && !isVisible()) seams_.navigator.showMainWindow();
}

void frmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The window is centred only on its first show, so later shows keep the position the user chose.
  if (centred_) return;
  centred_ = true;
  centreOnScreen(*this);
}

void frmMain::openChooser() {
  bool chosen = false;
  ChooserChoice choice;
  {
    frmMon chooser(seams_.session, seams_.clock, this);
    chosen = chooser.exec() == QDialog::Accepted;
    choice = chooser.choice();
  }
  activateWindow();  // the keyboard comes back here, whatever the desktop does
  if (!chosen) return;
  Session& session = seams_.session;
  ChooserDispatch(session.tags, session.agency.code, session.upperConsolidator, seams_.navigator,
                  seams_.operations)
      .dispatch(choice);
}

bool frmMain::backUp() {
  // The window goes at once and the backup runs after it. The archiver lets window events
  // run while it writes: a second exit request meanwhile waits for the first.
  backingUp_ = true;
  hide();
  const bool written = exitBackup_();
  // The flag is cleared whatever the backup's result.
  backingUp_ = false;
  return written;
}

void frmMain::exitFromMenu() {
  // A second exit request during a backup is dropped.
  if (backingUp_) return;
  if (!backUp()) {
    // The failure was shown; the user may try again.
    show();
    activateWindow();
    return;
  }
  endProgram();
}

void frmMain::endProgram() {
  // ending_ is set before close() so that closeEvent does not run a second backup or emit
  // programEnds again.
  ending_ = true;
  emit programEnds();
  close();
}

void frmMain::closeEvent(QCloseEvent* event) {
  // Closing during a backup is refused; the backup's own exit path finishes the job.
  if (backingUp_) {
    event->ignore();
    return;
  }
  if (!ending_) {
    // The close box: the backup is made, and the program ends whatever its result.
    backUp();
    ending_ = true;
    emit programEnds();
  }
  event->accept();
}

}  // namespace varnholt
