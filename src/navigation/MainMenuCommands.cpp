/*
 * Carries out a main menu entry by its name. run writes the session's operation tags and then
 * opens the month chooser through a hook, opens a window (hiding the main window first), runs an
 * operation in place, shows a message box, or leaves through the exit hook. The numbered families
 * A, B2 and E are tested before the exact names. Entries in the A, B and C menus clear all the top
 * menu tags first. Queries clear only menB and menC.
 */
#include "navigation/MainMenuCommands.h"

#include "common/Desktop.h"
#include "common/Navigator.h"
#include "common/Operations.h"
#include "common/Prompter.h"
#include "common/SupportContacts.h"
#include "store/AgencyKind.h"
#include "store/Session.h"

namespace varnholt {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The menu number 1..4 at the end of an entry name ("menB23" gives 3), or 0.
int trailingNumber(const QString& item, const QString& prefix) {
  // The name must be exactly the prefix plus one character. "menB21" with prefix "menB2" gives 1.
  // "menE5" with prefix "menE" gives 5, which is out of range, so it returns 0 and falls through
  // to the explicit "menE5" test.
  if (!item.startsWith(prefix) || item.size() != prefix.size() + 1) return 0;
  const int number = item.back().digitValue();
  return number >= 1 && number <= 4 ? number : 0;
}

}  // namespace

void MainMenuCommands::openWindow(const std::function<void()>& open) {
  seams_.navigator.hideMainWindow();
  open();
}

void MainMenuCommands::run(const QString& item) {
  OperationTags& tags = seams_.session.tags;
  const bool individual = isIndividualCode(seams_.session.agency.code);

  // Data entry: the letter for the menu number becomes menA's data entry tag, and the monthly list
  // opens directly with no chooser.
  if (const int number = trailingNumber(item, QStringLiteral("menA"))) {
    const QChar letter = OperationTags::letterOfMenuNumber(number);
    tags.clearTopMenus();
    tags.menA = OperationTags::dataEntryTag(letter);
    openWindow([this, letter] { seams_.navigator.openMonthlyList(letter); });
    return;
  }
  if (const int number = trailingNumber(item, QStringLiteral("menB2"))) {
    tags.clearTopMenus();
    tags.menB = OperationTags::editOperation(OperationTags::letterOfMenuNumber(number));
    hooks_.openChooser();
    return;
  }
  if (item == QLatin1String("menB1") || item == QLatin1String("menB3") ||
      item == QLatin1String("menB4")) {
    tags.clearTopMenus();
    // mid(3) drops "men", so "menB4" stores "B4".
    tags.menB = item.mid(3);
    hooks_.openChooser();
    return;
  }
  if (item == QLatin1String("menC1") || item == QLatin1String("menC21") ||
      item == QLatin1String("menC22") || item == QLatin1String("menC4")) {
    tags.clearTopMenus();
    tags.menC = item.mid(3);
    hooks_.openChooser();
    return;
  }
  if (item == QLatin1String("menC3")) {
    tags.clearTopMenus();
    tags.menC = QStringLiteral("C3");
    // An individual agency prints all four tables in place. Other agencies choose a month first.
    if (individual) {
      seams_.operations.reporting()
          .printAllTables();  // all four tables at once, no month to choose
    } else {
      hooks_.openChooser();
    }
    return;
  }
  if (const int number = trailingNumber(item, QStringLiteral("menE"))) {
    const QChar letter = OperationTags::letterOfMenuNumber(number);
    tags.menB.clear();
    tags.menC.clear();
    tags.menE = OperationTags::queryOperation(letter);
    // An individual agency fills the monthly list slot for this menu number and opens the list
    // directly. Other agencies also set menB to the letter's edit operation and go through the
    // chooser.
    if (individual) {
      tags.monthlyList[static_cast<size_t>(number - 1)] = OperationTags::dataEntryTag(letter);
      openWindow([this, letter] { seams_.navigator.openMonthlyList(letter); });
    } else {
      tags.menB = OperationTags::editOperation(letter);
      hooks_.openChooser();
    }
    return;
  }
  if (item == QLatin1String("menE5")) {
    tags.menB.clear();
    tags.menC.clear();
    tags.menE = QStringLiteral("E5");
    hooks_.openChooser();
    return;
  }
  if (item == QLatin1String("menC23")) {
    seams_.operations.reporting().showOtherMailProgramsHint();
  } else if (item == QLatin1String("menC5")) {
    openWindow([this] { seams_.navigator.openSubordinateFile(); });
  } else if (item == QLatin1String("menD1")) {
    openWindow([this] { seams_.navigator.openSubordinateList(); });
  } else if (item == QLatin1String("menD2")) {
    openWindow([this] { seams_.navigator.openAgencyListImport(); });
  } else if (item == QLatin1String("menD3")) {
    openWindow([this] { seams_.navigator.openWorkingAgency(); });
  } else if (item == QLatin1String("menE6")) {
    // Opens the zero-total workbook, then leaves through the same exit hook as menX.
    seams_.operations.queries().openZeroTotalWorkbook();
    hooks_.exitProgram();
  } else if (item == QLatin1String("menH1")) {
    seams_.prompter.inform(aboutText(), kMessageTitle);
  } else if (item == QLatin1String("menH2")) {
    seams_.prompter.inform(folderText(), kMessageTitle);
  } else if (item == QLatin1String("menH3")) {
    seams_.desktop.openUrl(support::kWebSite);
  } else if (item == QLatin1String("menX")) {
    hooks_.exitProgram();
  }
}

QString MainMenuCommands::aboutText() const {
  // The lines are joined with CRLF, and the support contacts come from the support constants.
  return QStringLiteral("系統開發：MarlvexTesvane") + kCrLf + QStringLiteral("系統版本：106年版") +
         kCrLf + kCrLf + QStringLiteral("支援服務：") + support::kTelephone +
         QStringLiteral(" 轉 11") + kCrLf + kCrLf + QStringLiteral("電子郵件信箱：") +
         support::kEmail + kCrLf + QStringLiteral("　　　　　　　") + support::kSecondEmail;
}

QString MainMenuCommands::folderText() const {
  using Place = ProgramFolder::Place;
  const ProgramFolder& folder = seams_.session.folder();
  const QString backup = folder.path(Place::Backup);
  // The backup folder path is shown for both item 3 and item 5.
  return QStringLiteral("目錄說明：") + kCrLf + kCrLf + QStringLiteral("　1.系統安裝目錄　：") +
         folder.root() + kCrLf + kCrLf + QStringLiteral("　2.報送檔存放目錄：") +
         folder.path(Place::Upload) + kCrLf + kCrLf + QStringLiteral("　3.系統備份目錄　：") +
         backup + kCrLf + kCrLf + kCrLf + QStringLiteral("　4.匯入檔存放目錄：") +
         folder.path(Place::Download) + QStringLiteral("（註：只提供彙整機關使用）") + kCrLf +
         kCrLf + QStringLiteral("　5.所屬檔存放目錄：") + backup +
         QStringLiteral("　（註：只提供彙整機關使用）");
}

}  // namespace varnholt
