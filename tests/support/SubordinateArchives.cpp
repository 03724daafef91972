#include "SubordinateArchives.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "FixedClock.h"
#include "RecordingDesktop.h"
#include "RecordingNavigator.h"
#include "RecordingPrompter.h"
#include "archive/CGZipFiles.h"
#include "reporting/ReportFile.h"
#include "store/AgencyKind.h"
#include "store/AgencySetup.h"
#include "store/Database.h"
#include "store/ReportLayout.h"
#include "store/Schema.h"
#include "store/Seams.h"
#include "store/Session.h"
#include "store/TableName.h"

namespace varnholt::testing {

namespace {

[[noreturn]] void fail(const QString& what) {
  throw std::runtime_error(what.toStdString());
}

}  // namespace

// Members are destroyed in reverse order, so the session goes before its temporary folder is
// deleted.
struct SubordinateArchives::Agency {
  std::unique_ptr<QTemporaryDir> folder;
  std::unique_ptr<Session> session;
};

SubordinateArchives::SubordinateArchives(const QString& scratch) : scratch_(scratch) {}

SubordinateArchives::~SubordinateArchives() = default;

double SubordinateArchives::amountOf(const QString& code, int period, QChar letter) {
  // Code "370013", period 3 and a table with menu number 2 give 370013000 + 30 + 2 = 370013032.
  return code.toInt() * 1000.0 + period * 10 + reportLayout(letter).menuNumber;
}

SubordinateArchives::Agency& SubordinateArchives::agency(const QString& code) {
  auto made = std::make_unique<Agency>();
  // Without a scratch folder the system temporary folder is used; with one, the folder is made
  // first and XXXXXX becomes random characters.
  if (scratch_.isEmpty()) {
    made->folder = std::make_unique<QTemporaryDir>();
  } else {
    QDir().mkpath(scratch_);
    made->folder =
        std::make_unique<QTemporaryDir>(scratch_ + QStringLiteral("/subordinate-XXXXXX"));
  }
  if (!made->folder->isValid()) fail(QStringLiteral("cannot make a subordinate's program folder"));
  const QString root = made->folder->path();
  schema::writeEmptyDatabase(root + QStringLiteral("/tavo.mdb"));
  made->session = std::make_unique<Session>(
      ProgramFolder(root), std::make_unique<Database>(root + QStringLiteral("/tavo.mdb")));
  Database& db = made->session->db();
  // A throw-away database: waiting for the disk at every statement only slows the fixture.
  db.execute(QStringLiteral("PRAGMA synchronous=OFF"));
  db.execute(QStringLiteral("UPDATE WHO SET U_NO = ?1, U_NAME = ?2"),
             {code, QStringLiteral("所屬機關")});
  setUpAgencyTables(db, code);
  made->session->reloadAgency();
  // Assigning individual_ destroys any earlier individual Agency, while consolidating ones stay
  // for the object's lifetime.
  if (isIndividualCode(code)) {
    individual_ = std::move(made);
    return *individual_;
  }
  consolidating_.push_back(std::move(made));
  return *consolidating_.back();
}

QString SubordinateArchives::individual(const QString& code, int month, const QString& folder) {
  // Only the first individual call makes the shared folder; later calls reuse it and rewrite
  // WHO.U_NO to the new code.
  Agency& sub = individual_ ? *individual_ : agency(code);
  Database& db = sub.session->db();
  {
    Transaction transaction(db);
    db.execute(QStringLiteral("UPDATE WHO SET U_NO = ?1"), {code});
    for (char c : kMenuOrder) {
      const QChar letter = QLatin1Char(c);
      const QString table = TableName::report(letter).quoted();
      // All 13 period rows are written whatever `month` is, each found by its periodRowLabel.
      for (int period = 1; period <= 13; ++period) {
        const double amount = amountOf(code, period, letter);
        db.execute(QStringLiteral("UPDATE ") + table +
                       QStringLiteral(" SET TOTAL = ?1, A1 = ?1 WHERE U_NO = ?2"),
                   {amount, periodRowLabel(period)});
      }
    }
    transaction.commit();
  }
  sub.session->reloadAgency();
  return produce(sub, month, folder);
}

QString SubordinateArchives::consolidating(const QString& code, int month,
                                           const std::vector<QString>& members,
                                           const QString& folder) {
  Agency& sub = agency(code);
  Database& db = sub.session->db();
  Transaction transaction(db);
  for (const QString& member : members) {
    db.execute(QStringLiteral("INSERT INTO UNIT (U_NO, U_NAME, B_MON, E_MON) "
                              "VALUES (?1, ?2, '1', '13')"),
               {member, QStringLiteral("所屬機關")});
  }
  for (char c : kMenuOrder) {
    const QChar letter = QLatin1Char(c);
    // Members 370011 and 370012 in period 1 of a table with menu number 1 get 370011011 and
    // 370012011, and the agency's own row gets 740023022.
    for (int period = 1; period <= month; ++period) {
      const QString table = TableName::month(code, period, letter).quoted();
      double sum = 0;
      for (const QString& member : members) {
        const double amount = amountOf(member, period, letter);
        sum += amount;
        db.execute(QStringLiteral("INSERT INTO ") + table +
                       QStringLiteral(" (U_NO, TOTAL, A1) VALUES (?1, ?2, ?2)"),
                   {member, amount});
      }
      // An UPDATE, so the sum lands only if the agency's own row already exists in the month
      // table.
      db.execute(QStringLiteral("UPDATE ") + table +
                     QStringLiteral(" SET TOTAL = ?1, A1 = ?1 WHERE U_NO = ?2"),
                 {sum, code});
    }
  }
  transaction.commit();
  return produce(sub, month, folder);
}

QString SubordinateArchives::produce(Agency& sub, int month, const QString& folder) {
  Session& session = *sub.session;
  RecordingPrompter prompter;
  prompter.queueAnswer(Answer::Yes);  // the months with a zero total are fine
  RecordingNavigator navigator;
  RecordingDesktop desktop;
  const FixedClock clock(QDate::currentDate());
  const QString monthText = QString::number(month);
  const QString name = reportArchiveName(session.agency.code, monthText, false);
  ReportFile(Seams{session, prompter, desktop, clock, navigator, navigator})
      .produce(monthText, name);
  const QString made = session.folder().path(ProgramFolder::Place::Upload, name);
  if (!QFile::exists(made)) {
    fail(QStringLiteral("the report writer made no archive: ") +
         prompter.texts().join(QStringLiteral(" | ")));
  }
  const QString target = folder + QLatin1Char('/') + name;
  QFile::remove(target);
  // The target is removed first since neither rename nor copy overwrites, and copy is the fallback
  // when rename fails.
  if (!QFile::rename(made, target) && !QFile::copy(made, target)) {
    fail(QStringLiteral("cannot place ") + target);
  }
  return name;
}

void SubordinateArchives::custom(const QString& path,
                                 const std::vector<std::pair<QString, QByteArray>>& files) {
  // Each file is written under its entry name in a staging folder, then added by path; staging is
  // deleted on return.
  QTemporaryDir staging;
  CGZipFiles zip;
  zip.setZipFileName(path);
  for (const auto& [name, bytes] : files) {
    QFile file(staging.path() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
      fail(QStringLiteral("cannot stage ") + name);
    }
    file.close();
    zip.AddFile(file.fileName());
  }
  // A nonzero result is a failure, and the zip writer's last message becomes the exception text.
  if (zip.MakeZipFile() != 0) fail(zip.GetLastMessage());
}

}  // namespace varnholt::testing
