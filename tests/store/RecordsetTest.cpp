/*
 * Tests for Recordset over report table A, seeded with codes 37002, 37000 and 37001 in that order,
 * so stored order and code order differ. They cover opening in stored or code order with an
 * optional filter and parameters, and 1-based absolute positions where 0 means no current row.
 * They also cover field access by index or by case-insensitive name, update, add, cancel and
 * delete written straight to the database, and nested Transaction rollback.
 */
#include <gtest/gtest.h>

#include "AgencyFixture.h"
#include "common/Failure.h"
#include "store/Recordset.h"

namespace varnholt {
namespace {

class RecordsetTest : public testing::AgencyFixture {
 protected:
  void SetUp() override {
    // TOTAL is the code minus 37000, so 37002 gets 2, 37000 gets 0 and 37001 gets 1.
    for (const char* code : {"37002", "37000", "37001"}) {
      db().execute(QStringLiteral("INSERT INTO A (U_NO, TOTAL) VALUES (?1, ?2)"),
                   {QString::fromLatin1(code), QString::fromLatin1(code).toInt() - 37000});
    }
  }
  QStringList codes(Recordset& rs) {
    QStringList result;
    // Walks from the first row until eof, collecting column 0, the U_NO code.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) result.append(rs.text(0));
    return result;
  }
  const TableName a = TableName::report(QLatin1Char('A'));
};

TEST_F(RecordsetTest, ReadsInStoredOrderOrByCode) {
  Recordset rs;
  rs.open(db(), a);
  EXPECT_EQ(codes(rs), (QStringList{QStringLiteral("37002"), QStringLiteral("37000"),
                                    QStringLiteral("37001")}));
  rs.open(db(), a, Recordset::Order::ByCode);
  EXPECT_EQ(codes(rs), (QStringList{QStringLiteral("37000"), QStringLiteral("37001"),
                                    QStringLiteral("37002")}));
  rs.open(db(), a, Recordset::Order::Stored, QStringLiteral("U_NO <> ?1"),
          {QStringLiteral("37000")});
  // The filter binds its parameter as ?1; excluding 37000 leaves two rows.
  EXPECT_EQ(rs.recordCount(), 2);
}

TEST_F(RecordsetTest, PositionsByAbsoluteRowAndReadsFieldsByPositionOrName) {
  Recordset rs;
  rs.open(db(), a);
  // Positions are 1-based: position 3 is the third stored row, 37001, whose TOTAL is 1.
  rs.setAbsolutePosition(3);
  EXPECT_EQ(rs.absolutePosition(), 3);
  EXPECT_EQ(rs.text(0), QStringLiteral("37001"));
  EXPECT_EQ(rs.number(rs.fieldIndex(QStringLiteral("total"))), 1.0);
  EXPECT_EQ(rs.value(QStringLiteral("Total")).toDouble(), 1.0);
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
  // Past the last row, eof is true and absolutePosition reads 0. Reading a value there throws
  // Failure, as does asking for position 4 of 3 rows or naming an unknown field.
  EXPECT_EQ(rs.absolutePosition(), 0);
  EXPECT_THROW(rs.value(0), Failure);
  EXPECT_THROW(rs.setAbsolutePosition(4), Failure);
  rs.moveFirst();
  EXPECT_THROW(rs.value(QStringLiteral("NOPE")), Failure);
}

TEST_F(RecordsetTest, UpdateAddAndDeleteWriteThroughByRow) {
  Recordset rs;
  rs.open(db(), a);
  // Row 2 in stored order is 37000, whose A1 becomes 250.
  rs.setAbsolutePosition(2);
  rs.setValue(QStringLiteral("A1"), 250.0);
  rs.update();
  rs.addNew();
  rs.setValue(0, QStringLiteral("37003"));
  rs.update();
  EXPECT_EQ(rs.number(1), 0.0);  // the defaults are read back
  EXPECT_EQ(rs.recordCount(), 4);
  rs.setAbsolutePosition(1);
  // Row 1 is 37002. After the delete, the cursor rests on the next row, 37000.
  rs.deleteCurrent();
  EXPECT_EQ(rs.text(0), QStringLiteral("37000"));

  Recordset again;
  again.open(db(), a);
  EXPECT_EQ(codes(again), (QStringList{QStringLiteral("37000"), QStringLiteral("37001"),
                                       QStringLiteral("37003")}));
  again.moveFirst();
  EXPECT_EQ(again.number(again.fieldIndex(QStringLiteral("A1"))), 250.0);
}

TEST_F(RecordsetTest, CancelledNewRowLeavesNothing) {
  Recordset rs;
  rs.open(db(), a);
  rs.addNew();
  rs.setValue(0, QStringLiteral("99999"));
  // cancelUpdate discards the pending new row, so neither the recordset count nor the table count
  // changes.
  rs.cancelUpdate();
  EXPECT_EQ(rs.recordCount(), 3);
  EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM A")).toInt(), 3);
}

TEST_F(RecordsetTest, TransactionRollsBackUnlessCommitted) {
  {
    // A Transaction destroyed without commit rolls back, so this DELETE is undone and all 3 rows
    // remain.
    Transaction transaction(db());
    db().execute(QStringLiteral("DELETE FROM A"));
  }
  EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM A")).toInt(), 3);
  {
    Transaction outer(db());
    {
      // Transactions nest on one database. With both inner and outer committed, the delete of
      // 37000 stands and 2 rows remain.
      Transaction inner(db());
      db().execute(QStringLiteral("DELETE FROM A WHERE U_NO='37000'"));
      inner.commit();
    }
    outer.commit();
  }
  EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM A")).toInt(), 2);
}

}  // namespace
}  // namespace varnholt
