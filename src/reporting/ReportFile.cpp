#include "reporting/ReportFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "archive/CGZipFiles.h"
#include "archive/CodeModule.h"
#include "common/Failure.h"
#include "common/FileOps.h"
#include "common/Navigator.h"
#include "common/Prompter.h"
#include "common/SupportContacts.h"
#include "entry/TotalRows.h"
#include "exchange/AgencyLists.h"
#include "exchange/TableFiles.h"
#include "store/AgencyKind.h"
#include "store/ColumnModel.h"
#include "store/Database.h"
#include "store/MonthText.h"
#include "store/Recordset.h"
#include "store/ReportLayout.h"
#include "store/Session.h"
#include "store/TableName.h"

namespace varnholt {

namespace {

const QString kLf = QStringLiteral("\n");
const QString kCrLf = QStringLiteral("\r\n");

QChar letterOf(char c) {
  return QLatin1Char(c);
}

// The label of a table in the zero-total question.
QString zeroTotalLabel(QChar letter) {
  switch (letter.unicode()) {
    case 'B':
      return QStringLiteral("　當年度經常門：");
    case 'A':
      return QStringLiteral("　當年度資本門：");
    case 'D':
      return QStringLiteral("以前年度經常門：");
    default:
      return QStringLiteral("以前年度資本門：");
  }
}

// The months 1..period of an individual agency's table whose TOTAL is 0, "3月" or "應付數",
// joined by ", ".
QString zeroTotalMonths(Database& db, QChar letter, int period) {
  const std::vector<QVariantList> rows =
      db.rows(QStringLiteral("SELECT TOTAL FROM ") + TableName::report(letter).quoted() +
              QStringLiteral(" ORDER BY rowid"));
  QStringList months;
  for (int k = 1; k <= period && k < static_cast<int>(rows.size()); ++k) {
    const QVariant total = rows[static_cast<size_t>(k)][0];
    if (total.isNull()) continue;
    const double value =
        total.typeId() == QMetaType::QString ? valueOfText(total.toString()) : total.toDouble();
    if (value == 0) months.append(periodRowLabel(k));
  }
  return months.join(QStringLiteral(", "));
}

QString zeroTotalQuestion(Database& db, int period) {
  QString text = QStringLiteral("合計數為 0 清單：") + kLf + kLf;
  for (char c : kMenuOrder) {
    const QString months = zeroTotalMonths(db, letterOf(c), period);
    if (months.isEmpty()) continue;
    text += zeroTotalLabel(letterOf(c)) + months + kLf + kLf;
    if (c == 'C') text += kLf;
  }
  return text + QStringLiteral("若資料無誤，繼續產生報送檔　請按【是】") + kLf + kLf +
         QStringLiteral("若須重新檢視資料，回主畫面　請按【否】");
}

QString wrongTableMessage(QChar letter) {
  return reportLayout(letter).title + QStringLiteral(" 資料有錯，請更新後再執行。");
}

// The figure is right; only the report file's layout cannot hold it, so the user is sent to the
// maker, not to the data.
QString tooWideMessage(const FieldTooWide& field) {
  const QString period = field.period == 13
                             ? QStringLiteral("應付數")
                             : QString::number(field.period) + QStringLiteral(" 月份");
  QString what;
  if (field.field == 0) {
    what = QStringLiteral("的機關代碼「") + field.text + QStringLiteral("」");
  } else {
    QString caption = SetColumnCaptions(field.letter, false).value(field.field);
    what = QStringLiteral("「") + caption.remove(QLatin1Char('\n')) + QStringLiteral("」的金額 ") +
           field.text;
  }
  return QStringLiteral("機關 ") + field.agency + QLatin1Char(' ') + period + QLatin1Char(' ') +
         reportLayout(field.letter).title + what +
         QStringLiteral(
             " 超過報送檔欄位的寬度（合計最多 14 位，其他欄位最多 12 位，負號也算一位），"
             "無法產生報送檔。") +
         kCrLf + kCrLf +
         QStringLiteral("資料本身並沒有錯誤，請勿修改；UPLOAD 目錄內原有的檔案都保留未動。") +
         kCrLf + QStringLiteral("請洽詢 Marlvex　電話：") + support::kTelephone +
         QStringLiteral(" 轉 11　電子郵件：") + support::kEmail;
}

[[noreturn]] void cannotDelete(const QString& path) {
  throw failures::fileAccess(QStringLiteral("ReportFile"), path);
}

// Deletes the files of `folder` that `match` accepts; raises Failure 75 when one stays.
template <typename Match>
void deleteFiles(const QString& folder, Match match) {
  for (const QFileInfo& entry :
       QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (!match(entry.fileName())) continue;
    if (!QFile::remove(entry.filePath())) cannotDelete(entry.filePath());
  }
}

// Removes every file of a folder when the scope is left before dismiss(). Files that cannot be
// removed stay: the failure that ended the run is the one to report.
class EmptiedUnlessDismissed {
 public:
  explicit EmptiedUnlessDismissed(QString folder) : folder_(std::move(folder)) {}
  ~EmptiedUnlessDismissed() {
    if (dismissed_) return;
    for (const QFileInfo& entry :
         QDir(folder_).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
      QFile::remove(entry.filePath());
    }
  }
  EmptiedUnlessDismissed(const EmptiedUnlessDismissed&) = delete;
  EmptiedUnlessDismissed& operator=(const EmptiedUnlessDismissed&) = delete;
  void dismiss() { dismissed_ = true; }

 private:
  QString folder_;
  bool dismissed_ = false;
};

}  // namespace

QString reportArchiveName(const QString& agencyCode, const QString& month, bool upperConsolidator) {
  const QString kind = isIndividualCode(agencyCode) ? QStringLiteral("u")
                       : upperConsolidator          ? QStringLiteral("m")
                                                    : QStringLiteral("v");
  return agencyCode + month + kind + Session::kSystemYear + QStringLiteral(".zip");
}

void ReportFile::produce(const QString& month, const QString& archiveName) {
  try {
    const int period = periodOfMonthText(month);
    if (archiveName.isEmpty() || archiveName.contains(QLatin1Char('/')) ||
        archiveName.startsWith(QLatin1Char('.'))) {
      throw failures::badFileName(QStringLiteral("ReportFile"), archiveName);
    }
    const bool goOn =
        isIndividualCode(session_.agency.code) ? individualChecks(period) : complete(month, period);
    if (goOn) build(period, archiveName);
  } catch (const Failure& failure) {
    prompter_.inform(failureShortText(failure));
    navigator_.showMainWindow();
  }
  clearTags();
}

bool ReportFile::individualChecks(int period) {
  Database& db = session_.db();
  const Answer answer =
      prompter_.ask(zeroTotalQuestion(db, period), kMessageTitle, Icon::Warning, Answer::No);

  // The tables are checked whatever the answer; the first bad one opens its list window, which
  // shows the faulty row itself.
  bool failed = false;
  for (char c : kMenuOrder) {
    const QChar letter = letterOf(c);
    Recordset table;
    table.open(db, TableName::report(letter));
    session_.tags.menA = OperationTags::dataEntryTag(letter);
    const TotalsCheck check = CheckTotals(table, session_.tags);
    table.close();
    if (check.consistent) continue;
    session_.tags.menB.clear();
    session_.tags.menC.clear();
    session_.tags.menE.clear();
    navigator_.hideMainWindow();
    navigator_.openMonthlyList(letter);
    failed = true;
    break;
  }

  if (answer == Answer::No) {
    prompter_.alertBeep();
    prompter_.inform(QStringLiteral("請利用【資料回復】功能回復資料　或　重新登錄，") + kCrLf +
                     kCrLf + QStringLiteral("再執行【產生報送檔】作業。"));
    session_.tags.menA = OperationTags::dataEntryTag(QLatin1Char('B'));
    navigator_.hideMainWindow();
    navigator_.openMonthlyList(QLatin1Char('B'));
    return false;
  }
  return !failed;
}

bool ReportFile::complete(const QString& month, int period) {
  Database& db = session_.db();
  // The tables are checked without writing: the lists are written for the window the user is
  // sent to, or else with the own rows (see build).
  const QChar incomplete = FirstTableMissingAgencies(
      db, session_.agency.code, period,
      QString::fromLatin1(kMenuOrder.data(), static_cast<qsizetype>(kMenuOrder.size())));
  if (incomplete.isNull()) return true;
  ExpectedAgencies(db, period);
  MissingAgencies(db, session_.agency.code, period, incomplete);
  prompter_.alertWarning(QStringLiteral("用途別資料未全部彙整！！　　請至") + kCrLf + kCrLf +
                         QStringLiteral("主畫面　彙整資料[B]　未匯入機關[4]　") + kCrLf + kCrLf +
                         QStringLiteral("查詢詳細資料。"));
  session_.tags.menB = month + QStringLiteral("B4");
  navigator_.hideMainWindow();
  navigator_.openMissingAgencies();
  return false;
}

void ReportFile::build(int period, const QString& archiveName) {
  Database& db = session_.db();
  const ProgramFolder& folder = session_.folder();
  const QString& code = session_.agency.code;

  if (!folder.ensureFolder(ProgramFolder::Place::Upload)) {
    throw failures::pathNotFound(QStringLiteral("ReportFile"),
                                 folder.path(ProgramFolder::Place::Upload));
  }
  const QString upload = folder.path(ProgramFolder::Place::Upload);
  const auto emptyUpload = [&upload] { deleteFiles(upload, [](const QString&) { return true; }); };

  if (isConsolidatingCode(code)) {
    {
      // One commit for the lists as the completeness check leaves them and the own rows: the
      // engine's flush to the disk is the dearest part of either.
      Transaction checked(db);
      NoneMissing(db, period);
      for (char c : kAlphabeticalOrder) {
        SumOwnRow(db, TableName::month(code, period, letterOf(c)), session_);
      }
      checked.commit();
    }
    for (char c : kMenuOrder) {
      if (CheckMonthTotals(db, code, letterOf(c), period)) continue;
      // Wrong data: no earlier archive may be mailed in the meantime.
      emptyUpload();
      prompter_.alertWarning(wrongTableMessage(letterOf(c)));
      return;
    }
  }

  // Every record is laid out and checked before anything in UPLOAD is touched: a value wider
  // than its field would be cut, and the agency above would read a wrong figure. The data is
  // not wrong then, so the last good archive stays.
  std::vector<TableFile> files;
  for (char c : kAlphabeticalOrder) {
    TableFileSet set = layOutTableFiles(db, code, letterOf(c), period);
    if (set.tooWide) {
      prompter_.alertWarning(tooWideMessage(*set.tooWide));
      return;
    }
    std::move(set.files.begin(), set.files.end(), std::back_inserter(files));
  }
  // The archives already there stay until the new one is complete, so that a run cut short (the
  // program killed) never leaves the agency without its last archive. A run that ends without a
  // new archive leaves UPLOAD as if it had been emptied here.
  deleteFiles(upload, [](const QString& name) {
    return !name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
  });
  EmptiedUnlessDismissed unlessArchived(upload);
  WriteTableFiles(upload, files);
  const int result = makeArchive(upload, archiveName);
  if (result != 0) return;  // no table file, and no earlier archive, outlives a failed run
  unlessArchived.dismiss();
  deleteFiles(upload, [&archiveName](const QString& name) {
    return name.compare(archiveName, Qt::CaseInsensitive) != 0;
  });

  prompter_.alertBeep();
  prompter_.inform(QStringLiteral("報送檔 ") + archiveName + QStringLiteral(" 壓縮完畢") +
                       QStringLiteral("\r\r") + QStringLiteral("檔案存在 ") + upload +
                       QStringLiteral(" 目錄下"),
                   kMessageTitle);
}

int ReportFile::makeArchive(const QString& upload, const QString& archiveName) {
  const ProgramFolder& folder = session_.folder();
  CGZipFiles zip;
  zip.setZipFileName(upload + QLatin1Char('/') + archiveName);
  zip.setUpdatingZip(false);
  zip.AddFile(upload + QLatin1Char('/') + session_.agency.code + QStringLiteral("*.txt"));
  std::optional<QTemporaryDir> copyFolder;
  if (session_.upperConsolidator) {
    zip.AddFile(folder.path(ProgramFolder::Place::WhoTxt));
    // The database travels as a copy taken through the open connection, which is whole
    // whatever the connection is doing with the file itself.
    folder.ensureFolder(ProgramFolder::Place::Temp);
    copyFolder.emplace(folder.path(ProgramFolder::Place::Temp) + QStringLiteral("/report-XXXXXX"));
    if (!copyFolder->isValid()) {
      throw failures::fileAccess(QStringLiteral("ReportFile"),
                                 copyFolder->path() + QStringLiteral("（") +
                                     copyFolder->errorString() + QStringLiteral("）"));
    }
    const QString copy = copyFolder->path() + QStringLiteral("/TAVO.MDB");
    session_.db().copyTo(copy);
    zip.AddFile(copy);
  }
  const int result = zip.MakeZipFile();
  if (result != 0) {
    prompter_.inform(codemodule::zipFailureText(QStringLiteral("報送檔壓縮失敗"), result));
  }
  return result;
}

void ReportFile::removeLeftovers(const ProgramFolder& folder) {
  // The name QTemporaryDir gives the folder of the database copy (see makeArchive).
  varnholt::removeLeftovers(folder.path(ProgramFolder::Place::Temp),
                            QStringLiteral("report-[0-9a-z]{6}"), LeftoverKind::Folders);
}

void ReportFile::clearTags() {
  session_.tags.chooser.clear();
  session_.tags.clearTopMenus();
}

}  // namespace varnholt
