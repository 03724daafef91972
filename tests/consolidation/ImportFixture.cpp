/*
 * Helpers for the import tests: listing the download folder and its TEMP folder, preparing and
 * running an import for a month, reading tables, the message log or the whole database in a fixed
 * order, and building the bytes of a table file. Every read orders its rows, so results can be
 * compared as plain lists.
 */
#include "ImportFixture.h"

#include <QDir>

#include "consolidation/ImportRun.h"
#include "exchange/TableFiles.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/TableName.h"

namespace varnholt::testing {

QStringList ImportFixture::downloadFiles() const {
  // Hidden and system files are listed too and names are sorted, so a test sees every file in a
  // stable order.
  return QDir(download()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QStringList ImportFixture::tempFiles() const {
  return QDir(download() + QStringLiteral("/TEMP"))
      .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

ImportPlan ImportFixture::prepare(int month) {
  return ImportPreparation(*session, prompter, month).prepare();
}

// The plan is made first with the fixture's prompter, then handed to ImportRun; the run's result
// is returned.
bool ImportFixture::import(int month) {
  const ImportPlan plan = prepare(month);
  return ImportRun(*session, month, plan).run();
}

std::vector<QVariantList> ImportFixture::rowsOf(const QString& table) {
  // The table name is parsed and quoted so names starting with digits, such as "370003B", work in
  // SQL.
  return db().rows(QStringLiteral("SELECT * FROM ") + TableName::parse(table).quoted() +
                   QStringLiteral(" ORDER BY rowid"));
}

std::vector<QVariantList> ImportFixture::messages() {
  return db().rows(QStringLiteral(
      "SELECT Errfname, ErrMsg, Errtable, Errcode, Errmon FROM ErrLog ORDER BY Errtable"));
}

// Each row becomes "table|field|field…", tables by name and rows by rowid, so two dumps are equal
// only when contents and order both match.
QStringList ImportFixture::wholeDatabase() {
  QStringList dump;
  for (const QVariantList& table : db().rows(
           QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
    const QString name = table[0].toString();
    for (const QVariantList& row : db().rows(QStringLiteral("SELECT * FROM \"") + name +
                                             QStringLiteral("\" ORDER BY rowid"))) {
      QStringList fields{name};
      for (const QVariant& value : row) fields.append(value.toString());
      dump.append(fields.join(QLatin1Char('|')));
    }
  }
  return dump;
}

QByteArray ImportFixture::tableFile(QChar letter,
                                    const std::vector<std::tuple<QString, double, double>>& rows) {
  QByteArray bytes;
  for (const auto& [code, total, a1] : rows) {
    QVariantList values{total, a1};
    while (values.size() < reportLayout(letter).amountCount() + 1) values.append(0.0);
    // Records are appended one after another, in the order the rows were given.
    bytes += reportRecord(letter, code, values);
  }
  return bytes;
}

}  // namespace varnholt::testing
