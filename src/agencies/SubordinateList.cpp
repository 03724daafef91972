/*
 * Applies hand changes to the subordinate agency list in UNIT for the session's working agency.
 * `add`, `edit` and `remove` do their database work in a scoped `Transaction` committed at the end
 * of the block. Only then do they call `writeFiles`, which rewrites UNIT.TXT (and WHO.TXT when
 * asked) and turns a thrown Failure into a return value. `restoreAfterCancelledAdd` rebuilds UNIT
 * from UNITTEMP.
 */
#include "agencies/SubordinateList.h"

#include "agencies/PeriodCleanup.h"
#include "agencies/UnitTxt.h"
#include "spreadsheet/Workbook.h"
#include "store/AgencyKind.h"
#include "store/Database.h"
#include "store/Session.h"
#include "store/WhoTxt.h"

namespace varnholt {

std::optional<Failure> SubordinateList::add(const AgencyRow& row) {
  Database& db = session_.db();
  const AgencySettings& own = session_.agency;
  {
    Transaction transaction(db);
    // Taken before the insert, so it describes the list as it was: either `agencyListNotEntered`
    // says so or the placeholder row is still present.
    const bool notEntered =
        agencyListNotEntered(db) ||
        db.scalar(QStringLiteral("SELECT 1 FROM UNIT WHERE U_NO = ?1"), {kPlaceholderCode})
            .isValid();
    db.execute(QStringLiteral("INSERT INTO UNIT (U_NO, U_NAME, B_MON, E_MON) "
                              "VALUES (?1, ?2, ?3, ?4)"),
               {row.code, row.name, row.firstPeriod, row.lastPeriod});
    if (notEntered) {
      // The placeholder gives way, and the working agency's own row is added only when it is
      // missing.
      db.execute(QStringLiteral("DELETE FROM UNIT WHERE U_NO = ?1"), {kPlaceholderCode});
      if (!db.scalar(QStringLiteral("SELECT 1 FROM UNIT WHERE U_NO = ?1"), {own.code}).isValid()) {
        db.execute(QStringLiteral("INSERT INTO UNIT (U_NO, U_NAME, B_MON, E_MON) "
                                  "VALUES (?1, ?2, '1', '13')"),
                   {own.code, own.name});
      }
    }
    db.execute(QStringLiteral("DELETE FROM UNITTEMP"));
    transaction.commit();
  }
  // This is outside the transaction block, so the change is committed before the files are written
  // and a file failure does not undo it.
  return writeFiles(false);
}

bool SubordinateList::restoreAfterCancelledAdd() {
  Database& db = session_.db();
  const QVariant first =
      db.scalar(QStringLiteral("SELECT U_NO FROM UNITTEMP ORDER BY rowid LIMIT 1"));
  // A list that has been entered is never replaced by the working copy.
  if (!first.isValid() || first.toString() != kPlaceholderCode || !agencyListNotEntered(db)) {
    return false;
  }
  Transaction transaction(db);
  db.execute(QStringLiteral("DELETE FROM UNIT"));
  db.execute(
      QStringLiteral("INSERT INTO UNIT (U_NO, U_NAME, B_MON, E_MON) "
                     "SELECT U_NO, U_NAME, B_MON, E_MON FROM UNITTEMP ORDER BY rowid"));
  transaction.commit();
  return true;
}

std::optional<Failure> SubordinateList::edit(qint64 rowid, const AgencyRow& row) {
  Database& db = session_.db();
  const QString& ownCode = session_.agency.code;
  // The own row is recognised by its code, not by `rowid`; the periods in `row` are then ignored.
  const bool ownRow = row.code == ownCode;
  {
    Transaction transaction(db);
    if (ownRow) {
      db.execute(QStringLiteral("UPDATE UNIT SET U_NAME = ?1 WHERE rowid = ?2"), {row.name, rowid});
      db.execute(QStringLiteral("UPDATE WHO SET U_NAME = ?1 "
                                "WHERE rowid = (SELECT rowid FROM WHO ORDER BY rowid LIMIT 1)"),
                 {row.name});
    } else {
      db.execute(QStringLiteral("UPDATE UNIT SET U_NAME = ?1, B_MON = ?2, E_MON = ?3 "
                                "WHERE rowid = ?4"),
                 {row.name, row.firstPeriod, row.lastPeriod, rowid});
      // With last period 13, every month 1..12 is inside the range, so only the months before the
      // first period lose rows.
      periodcleanup::removeOutside(db, ownCode, row.code, valueOfText(row.firstPeriod),
                                   valueOfText(row.lastPeriod));
    }
    transaction.commit();
  }
  if (ownRow) session_.agency.name = row.name;
  return writeFiles(ownRow);
}

std::optional<Failure> SubordinateList::remove(const QString& code) {
  // Both guarded codes return as a success with nothing deleted.
  if (code == kPlaceholderCode || code == session_.agency.code) return std::nullopt;
  Database& db = session_.db();
  {
    Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM UNIT WHERE U_NO = ?1"), {code});
    periodcleanup::removeAll(db, session_.agency.code, code);
    transaction.commit();
  }
  return writeFiles(false);
}

std::optional<Failure> SubordinateList::writeFiles(bool whoTxtToo) {
  try {
    PutToTextFile(session_.db(), session_.folder());
    if (whoTxtToo) whotxt::outputWhoTxt(session_.db(), session_.folder());
  } catch (const Failure& failure) {
    // Only Failure becomes a return value. When `PutToTextFile` throws, WHO.TXT is not written.
    return failure;
  }
  return std::nullopt;
}

Workbook agencyListWorkbook(Session& session, QDate today) {
  Workbook workbook;
  Worksheet& sheet = workbook.sheet(1);
  sheet.setName(QStringLiteral("機關清單"));
  const std::vector<ListedAgency> list = readAgencyList(session.db());
  if (list.empty()) return workbook;
  sheet.setCell(1, 1, QStringLiteral("列印內容：機關清單"));
  sheet.setCell(2, 1,
                QString(QStringLiteral("列印日期：") + today.toString(QStringLiteral("yyyy/M/d"))));
  sheet.setCell(3, 1, QString(QStringLiteral("列印機關：") + session.agency.name));
  // Row 4 stays empty between the three title lines and the headers.
  for (int c = 0; c < kAgencyListHeaders.size(); ++c)
    sheet.setCell(5, c + 1, kAgencyListHeaders[c]);
  int r = 6;
  for (const ListedAgency& agency : list) {
    const AgencyRow& row = agency.row;
    sheet.setCell(r, 1, row.code);
    sheet.setCell(r, 2, row.name);
    sheet.setCell(r, 3, row.firstPeriod);
    sheet.setCell(r, 4, reachesPayables(row.lastPeriod) ? kThroughPayablesText : row.lastPeriod);
    ++r;
  }
  return workbook;
}

}  // namespace varnholt
