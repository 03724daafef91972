/*
 * Checks that hostile input either lands where the program expects or is refused with a message:
 * archives are extracted flat with CGUnzipFiles and read into memory with ZipEntryReader, and both
 * must report the same result, files and messages; agency names and codes are passed through each
 * window and through a UNIT.TXT import. The fixture's helpers read back what each step left: the
 * table list, the UNIT.TXT row of a code, and a name in UNIT. Every case starts from a fresh
 * folder and database, so cases do not affect one another.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "AgencyFixture.h"
#include "FolderTree.h"
#include "RawZip.h"
#include "agencies/AgencyList.h"
#include "agencies/UnitTxt.h"
#include "agencies/windows/frmD2.h"
#include "agencies/windows/frmD3.h"
#include "agencies/windows/frmUnitAdd.h"
#include "agencies/windows/frmUnitEdit.h"
#include "archive/CGUnzipFiles.h"
#include "archive/CodeModule.h"
#include "archive/ZipEntryReader.h"
#include "common/Cp950.h"
#include "store/Database.h"
#include "store/WhoTxt.h"
#include "store/windows/frmSet.h"

namespace varnholt {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::child;
using testing::RawEntry;
using testing::rawZip;
using testing::storedEntry;

// The most memory the process has held so far.
qint64 peakBytes() {
  // ru_maxrss is the peak resident size, counted in kilobytes on Linux, hence the factor 1024. It
  // never falls, so callers measure growth as the difference from a peak taken before the step
  // under test.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<qint64>(usage.ru_maxrss) * 1024;
}

class HostileInputTest : public testing::AgencyFixture {
 protected:
  // The names of all tables, sorted. The second test compares this list before and after a case to
  // show that no stored text dropped a table.
  QStringList tables() {
    QStringList names;
    for (const QVariantList& row :
         db().rows(u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_s)) {
      names.append(row[0].toString());
    }
    return names;
  }
  // The name and code of the agency `code` as UNIT.TXT holds them; nothing when it is not there.
  std::optional<AgencyRow> unitTxtRow(const QString& code) const {
    // Parses UNIT.TXT as it is on disk at the moment of the call, not as UNIT holds it, and
    // returns the first row whose code matches.
    const unittxt::Content content = unittxt::read(folder.read(u"UNIT.TXT"_s));
    for (const AgencyRow& row : content.rows) {
      if (row.code == code) return row;
    }
    return std::nullopt;
  }
  // A consolidating agency with its own row and one subordinate, 37001 "甲所".
  void startWithOneSubordinate() {
    // Writes UNIT.TXT from UNIT before any door runs, so the file and the table start out equal:
    // agency 37000 with its own row and 37001.
    startOver();
    startAs(u"37000"_s);
    addUnit(u"37000"_s, u"測試機關"_s);
    addUnit(u"37001"_s, u"甲所"_s);
    PutToTextFile(db(), folder.folder());
  }
  QString unitName(const QString& code) {
    return db().scalar(u"SELECT U_NAME FROM UNIT WHERE U_NO = ?1"_s, {code}).toString();
  }
};

// Archives mailed in by other agencies, extracted as the import and the recovery extract them
// (flat, into a folder of the program): every entry lands as a plain file in that folder or is
// refused with a message that says why; nothing is written anywhere else, and a bomb takes no
// memory to speak of.
TEST_F(HostileInputTest, ArchivesLandFlatInTheirFolderOrAreRefused) {
  // The root folder's own name, unique to this run, is put into the hostile names. A glob on it in
  // the parent folder then finds anything that escaped the program folder.
  const QString token = QFileInfo(folder.root()).fileName();
  const QByteArray tag = token.toUtf8();
  const QString outside = QFileInfo(folder.root()).absolutePath();
  // The bomb declares its true inflated size, so only a size limit can refuse it. The small bomb
  // declares 1000 bytes while inflating to far more, so the reader must stop when the data passes
  // the declared size.
  const testing::Zeros gibibyte = testing::deflatedZeros(1024);
  RawEntry bomb{"370011B.TXT", gibibyte.deflated, gibibyte.crc, gibibyte.size, true};
  RawEntry smallBomb = bomb;
  smallBomb.declared = 1000;
  std::vector<RawEntry> many;
  // 65,536 empty stored entries, an entry count no data size could refuse. The expected message
  // names that count.
  for (int i = 0; i < 65536; ++i) many.push_back(storedEntry(QByteArray::number(i) + ".TXT", {}));
  // Two symbolic link entries, one to the root and one climbing four levels, followed by a plain
  // file named like the second link. That file must become a regular file and must not be written
  // through a link.
  RawEntry rootLink = storedEntry("link-1", "/");
  rootLink.symbolicLink = true;
  RawEntry upLink = storedEntry("link-2", "../../../..");
  upLink.symbolicLink = true;
  const QByteArray wellFormed =
      rawZip({storedEntry("370011B.TXT", "first"), storedEntry("370012B.TXT", "second")});
  using Files = QMap<QString, QByteArray>;

  // One hostile archive and what it must produce: the result code of both readers, the new files
  // in the target folder, and text that the messages must contain (an empty message matches any
  // text).
  struct Case {
    const char* what;
    QByteArray archive;
    int result;
    Files files;      // what the folder holds besides what it held before
    QString message;  // part of the messages
  };
  // The expected files are bare names: climbing parts, drive letters, server prefixes and absolute
  // folders are all stripped, so "../../up-<token>-1.TXT" lands as "up-<token>-1.TXT" in the
  // target folder.
  const Case cases[] = {
      {"names climbing out with ../",
       rawZip({storedEntry("../../up-" + tag + "-1.TXT", "one"),
               storedEntry("../../../../../../../../../up-" + tag + "-2.TXT", "two"),
               storedEntry("..\\..\\..\\up-" + tag + "-3.TXT", "three")}),
       unzipresult::kOk,
       {{u"up-"_s + token + u"-1.TXT"_s, "one"},
        {u"up-"_s + token + u"-2.TXT"_s, "two"},
        {u"up-"_s + token + u"-3.TXT"_s, "three"}},
       {}},
      {"absolute names",
       rawZip({storedEntry(outside.toUtf8() + "/" + tag + "-outside/abs-1.TXT", "one"),
               storedEntry("C:\\" + tag + "\\abs-2.TXT", "two"),
               storedEntry("\\\\server\\" + tag + "\\abs-3.TXT", "three")}),
       unzipresult::kOk,
       {{u"abs-1.TXT"_s, "one"}, {u"abs-2.TXT"_s, "two"}, {u"abs-3.TXT"_s, "three"}},
       {}},
      {"symbolic links, then a file by a link's name",
       rawZip({rootLink, upLink, storedEntry("link-2", "a file")}),
       unzipresult::kWarning,
       {{u"link-2"_s, "a file"}},
       u"link-1 is a symbolic link"_s},
      {"a zip bomb", rawZip({bomb}), unzipresult::kSevere, {}, u"refused"_s},
      {"a zip bomb declaring 1000 bytes",
       rawZip({smallBomb}),
       unzipresult::kEntryError,
       {},
       u"more data than its declared 1000 bytes"_s},
      {"65,536 entries", rawZip(many), unzipresult::kSevere, {}, u"65536 entries"_s},
      {"a truncated archive",
       wellFormed.left(wellFormed.size() / 2),
       unzipresult::kSevere,
       {},
       u"cannot read zipfile"_s},
      {"names in invalid CP950",
       rawZip({storedEntry("370011\x81 B.TXT", "bad lead"), storedEntry("\xFF\xFE.TXT", "bad"),
               storedEntry("370013B.TXT", "good")}),
       unzipresult::kWarning,
       {{u"370013B.TXT"_s, "good"}},
       u"not Big5"_s},
  };

  // DOWNLOAD is rebuilt for each case with keep.TXT already in the target, so a case that removes
  // or replaces files already there shows up in `found`.
  const QString target = folder.path(u"DOWNLOAD/TEMP"_s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.remove(u"DOWNLOAD"_s);
    folder.write(u"DOWNLOAD/TEMP/keep.TXT"_s, "kept");
    folder.write(u"DOWNLOAD/hostile.zip"_s, c.archive);
    const testing::FolderTree before = testing::readTree(folder.root());
    // Taken just before extraction. The 64 MiB bound (64 << 20 = 67,108,864 bytes) is far below
    // the gibibyte the bomb inflates to, so inflating the bomb into memory would fail the check.
    const qint64 peakBefore = peakBytes();

    CGUnzipFiles unzip;
    // Flat extraction, the way the import and the recovery extract.
    unzip.setHonorDirectories(false);
    const int result = unzip.Unzip(folder.path(u"DOWNLOAD/hostile.zip"_s), target);

    const QString message = unzip.GetLastMessage();
    EXPECT_EQ(result, c.result) << message.toStdString();
    EXPECT_TRUE(message.contains(c.message)) << message.toStdString();
    EXPECT_LT(peakBytes() - peakBefore, qint64{64} << 20);
    Files files = c.files;
    files.insert(u"keep.TXT"_s, "kept");
    Files found;
    for (const QFileInfo& entry : QDir(target).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot)) {
      // Every entry in the target must be a regular file; a link entry that became a symbolic link
      // on disk fails here even when its name matches the expected one.
      EXPECT_TRUE(entry.isFile() && !entry.isSymLink()) << entry.fileName().toStdString();
      QFile file(entry.filePath());
      EXPECT_TRUE(file.open(QIODevice::ReadOnly));
      found.insert(entry.fileName(), file.readAll());
    }
    EXPECT_EQ(found, files);
    // Nothing changed elsewhere in the program folder, nor beside it, nor at an absolute name.
    testing::FolderTree after = testing::readTree(folder.root());
    // Only the sets of paths outside DOWNLOAD/TEMP are compared, so a file appearing or vanishing
    // anywhere else in the program folder fails the case.
    after.removeIf([](const auto& file) { return file.key().startsWith(u"DOWNLOAD/TEMP/"_s); });
    testing::FolderTree unchanged = before;
    unchanged.removeIf([](const auto& file) { return file.key().startsWith(u"DOWNLOAD/TEMP/"_s); });
    EXPECT_EQ(after.keys(), unchanged.keys());
    // The parent folder must hold exactly one name containing the token, the program folder
    // itself; an escaped "up-<token>-…" file or "<token>-outside" folder would add a second.
    EXPECT_EQ(QDir(outside).entryList({u"*"_s + token + u"*"_s}, QDir::AllEntries | QDir::Hidden),
              QStringList{token});

    // The import reads the same archive into memory: the same files, results and messages.
    Files read{{u"keep.TXT"_s, "kept"}};
    // `read` is seeded with keep.TXT so that the same `files` map serves for both readers. The
    // filter accepts every name, and each delivered entry is stored under its name.
    ZipEntryReader reader;
    const int readResult = reader.read(
        QFile::encodeName(folder.path(u"DOWNLOAD/hostile.zip"_s)),
        [](const QString&) { return true; },
        [&](ZipEntryReader::Entry&& entry) { read.insert(entry.name, entry.bytes); },
        qint64{256} << 20);
    EXPECT_EQ(readResult, c.result) << reader.problems().toStdString();
    EXPECT_TRUE(reader.problems().contains(c.message)) << reader.problems().toStdString();
    EXPECT_EQ(read, files);
    EXPECT_LT(peakBytes() - peakBefore, qint64{64} << 20);
  }
}

// Agency names and codes carrying quotes, semicolons and "--", through every window that stores
// them and through UNIT.TXT: each is stored exactly as typed (and UNIT.TXT and WHO.TXT carry it
// exactly), or refused with a message; the tables are all still there.
TEST_F(HostileInputTest, AgencyNamesAndCodesAreStoredAsTypedOrRefused) {
  // Each text carries a quote, a semicolon and "--". A name that is built into SQL as text instead
  // of bound would end the statement early or drop UNIT.
  const QString dropTable = u"';DROP TABLE UNIT;--"_s;
  const QString innerQuote = u"甲\"所;--"_s;
  const QString leadingQuote = u"\"甲所\"--"_s;

  // Each door stores `text` in its way and tells what was stored; nothing when nothing was.
  using Door = std::function<std::optional<QString>(const QString& text)>;
  // A refusal is detected by the session's code not becoming 37000. After a success, adding
  // subordinate 001 must copy the agency's own name into UNIT, and the door returns the name that
  // WHO holds.
  const Door settingsName = [&](const QString& text) -> std::optional<QString> {
    startOver();
    frmSet window(*session, prompter);
    showActive(window);
    child<QLineEdit>(window, u"txtUserNo"_s)->setText(u"37000"_s);
    child<QLineEdit>(window, u"txtUserName"_s)->setText(text);
    child<QLineEdit>(window, u"txtWorkName"_s)->setText(u"王小明"_s);
    child<QLineEdit>(window, u"txtWorkTel"_s)->setText(u"02-2700-1234"_s);
    child<QPushButton>(window, u"cmdOK"_s)->click();
    if (session->agency.code != u"37000"_s) return std::nullopt;
    EXPECT_EQ(whotxt::read(folder.path(u"BACKUP/WHO.TXT"_s))->name, session->agency.name);
    // The first subordinate brings the agency's own row, with its name, into UNIT.
    frmUnitAdd add(seams());
    showActive(add);
    child<QLineEdit>(add, u"txtU_no(1)"_s)->setText(u"001"_s);
    child<QLineEdit>(add, u"txtU_name"_s)->setText(u"甲所"_s);
    child<QPushButton>(add, u"cmdOk"_s)->click();
    EXPECT_EQ(unitName(u"37000"_s), session->agency.name);
    return db().scalar(u"SELECT U_NAME FROM WHO"_s).toString();
  };
  // keyClicks, unlike setText, passes each key through the line edit's input handling, so
  // "3'7;0--00" is expected to arrive as 37000. The door reads a WHO code of 99999 as nothing
  // stored.
  const Door settingsCode = [&](const QString& text) -> std::optional<QString> {
    startOver();
    frmSet window(*session, prompter);
    showActive(window);
    QTest::keyClicks(child<QLineEdit>(window, u"txtUserNo"_s), text);
    child<QLineEdit>(window, u"txtUserName"_s)->setText(u"總處"_s);
    child<QLineEdit>(window, u"txtWorkName"_s)->setText(u"王小明"_s);
    child<QLineEdit>(window, u"txtWorkTel"_s)->setText(u"02-2700-1234"_s);
    child<QPushButton>(window, u"cmdOK"_s)->click();
    const QString code = db().scalar(u"SELECT U_NO FROM WHO"_s).toString();
    if (code == u"99999"_s) return std::nullopt;
    return code;
  };
  // The window staying visible after Command2 counts as a refusal. On success the name must match
  // in UNIT, in WHO.TXT and in WHO alike.
  const Door workingAgencyName = [&](const QString& text) -> std::optional<QString> {
    startWithOneSubordinate();
    frmD3 window(seams());
    showActive(window);
    child<QLineEdit>(window, u"Text1(0)"_s)->setText(text);
    child<QPushButton>(window, u"Command2"_s)->click();
    if (window.isVisible()) return std::nullopt;
    EXPECT_EQ(unitName(u"37000"_s), text);
    EXPECT_EQ(whotxt::read(folder.path(u"BACKUP/WHO.TXT"_s))->name, text);
    return db().scalar(u"SELECT U_NAME FROM WHO"_s).toString();
  };
  // The typed 002 under agency 37000 is expected to be stored as code 37002, which the door then
  // looks up.
  const Door addedName = [&](const QString& text) -> std::optional<QString> {
    startWithOneSubordinate();
    frmUnitAdd window(seams());
    showActive(window);
    child<QLineEdit>(window, u"txtU_no(1)"_s)->setText(u"002"_s);
    child<QLineEdit>(window, u"txtU_name"_s)->setText(text);
    child<QPushButton>(window, u"cmdOk"_s)->click();
    if (window.isVisible()) return std::nullopt;
    return unitName(u"37002"_s);
  };
  // Typed keys again: "0';0--2" keeps only 0, 0 and 2, giving 002, and with the agency's prefix
  // 37002 is expected; the door finds the row by its name 乙所.
  const Door addedCode = [&](const QString& text) -> std::optional<QString> {
    startWithOneSubordinate();
    frmUnitAdd window(seams());
    showActive(window);
    QTest::keyClicks(child<QLineEdit>(window, u"txtU_no(1)"_s), text);
    child<QLineEdit>(window, u"txtU_name"_s)->setText(u"乙所"_s);
    child<QPushButton>(window, u"cmdOk"_s)->click();
    if (window.isVisible()) return std::nullopt;
    return db().scalar(u"SELECT U_NO FROM UNIT WHERE U_NAME = '乙所'"_s).toString();
  };
  const Door editedName = [&](const QString& text) -> std::optional<QString> {
    startWithOneSubordinate();
    const std::vector<ListedAgency> listed = readAgencyList(db());
    // Relies on the list's second entry being 37001, the one subordinate that
    // startWithOneSubordinate adds.
    frmUnitEdit window(listed.at(1), seams());
    showActive(window);
    child<QLineEdit>(window, u"txtU_name"_s)->setText(text);
    child<QPushButton>(window, u"cmdOk"_s)->click();
    if (window.isVisible()) return std::nullopt;
    return unitName(u"37001"_s);
  };
  // UNIT.TXT with the working agency's line and `line`, imported in frmD2: the other agency.
  const auto importedRow = [&](const QByteArray& line) -> std::optional<AgencyRow> {
    startWithOneSubordinate();
    folder.write(u"UNIT.TXT"_s,
                 unittxt::record({u"37000"_s, u"測試機關"_s, u"1"_s, u"13"_s}) + line);
    frmD2 window(seams());
    showActive(window);
    child<QPushButton>(window, u"cmdMerge"_s)->click();
    std::optional<AgencyRow> imported;
    for (const ListedAgency& agency : readAgencyList(db())) {
      if (agency.row.code == u"37001"_s) return std::nullopt;  // the list stayed
      if (agency.row.code != u"37000"_s) imported = agency.row;
    }
    return imported;
  };
  // The line as the list window of another installation writes it.
  const Door importedName = [&](const QString& text) -> std::optional<QString> {
    const auto row = importedRow(unittxt::record({u"37005"_s, text, u"1"_s, u"13"_s}));
    return row ? std::optional<QString>(row->name) : std::nullopt;
  };
  const Door importedCode = [&](const QString& text) -> std::optional<QString> {
    const auto row = importedRow(unittxt::record({text, u"戊所"_s, u"1"_s, u"13"_s}));
    return row ? std::optional<QString>(row->code) : std::nullopt;
  };
  // A line typed by hand, the name in quotes.
  const Door quotedName = [&](const QString& text) -> std::optional<QString> {
    // Raw bytes instead of unittxt::record, so the quotes are exactly as typed. The line is the
    // file's second line, which the expected "第 2 行" message names.
    const auto row = importedRow("37005,\"" + *cp950::encode(text) + "\",1,13\r\n");
    return row ? std::optional<QString>(row->name) : std::nullopt;
  };

  struct Case {
    const char* door;
    const Door& store;
    QString typed;
    std::optional<QString> stored;  // nothing: refused
    QString refusal;                // the message of a refusal
  };
  const QString noQuote = u"機關名稱不可以半形雙引號「\"」開頭"_s;
  const QString noComma = u"機關名稱不可含有半形逗號「,」"_s;
  const Case cases[] = {
      {"settings, name", settingsName, dropTable, dropTable, {}},
      {"settings, name", settingsName, innerQuote, innerQuote, {}},
      {"settings, name", settingsName, leadingQuote, {}, noQuote},
      {"settings, name", settingsName, u"甲,所;--"_s, {}, noComma},
      {"settings, code typed", settingsCode, u"3'7;0--00"_s, u"37000"_s, {}},
      {"working agency, name", workingAgencyName, dropTable, dropTable, {}},
      {"working agency, name", workingAgencyName, innerQuote, innerQuote, {}},
      {"working agency, name", workingAgencyName, leadingQuote, {}, noQuote},
      {"subordinate added, name", addedName, dropTable, dropTable, {}},
      {"subordinate added, name", addedName, innerQuote, innerQuote, {}},
      {"subordinate added, name", addedName, leadingQuote, {}, noQuote},
      {"subordinate added, code typed", addedCode, u"0';0--2"_s, u"37002"_s, {}},
      {"subordinate edited, name", editedName, dropTable, dropTable, {}},
      {"subordinate edited, name", editedName, innerQuote, innerQuote, {}},
      {"subordinate edited, name", editedName, leadingQuote, {}, noQuote},
      {"UNIT.TXT, name", importedName, dropTable, dropTable, {}},
      {"UNIT.TXT, name", importedName, innerQuote, innerQuote, {}},
      {"UNIT.TXT, name",
       importedName,
       leadingQuote,
       {},
       u"UNIT.TXT 第 2 行的雙引號「\"」未成對，或引號之後還有文字"_s},
      {"UNIT.TXT, name in quotes",
       quotedName,
       u"甲,所;--"_s,
       {},
       u"UNIT.TXT 第 2 行："_s + noComma},
      {"UNIT.TXT, code", importedCode, u"3';--"_s, u"3';--"_s, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.door) + ": " + c.typed.toStdString());
    // Resets once more so the table list is taken from a fresh database, even though each door
    // also resets itself.
    startOver();
    const QStringList tablesBefore = tables();
    prompter.clear();
    const std::optional<QString> stored = c.store(c.typed);
    // For a refusal, at least one shown message must start with the case's refusal text; the
    // messages are printed when the stored value differs.
    EXPECT_EQ(stored, c.stored) << prompter.texts().join(u'|').toStdString();
    if (!c.stored) {
      const QStringList shown = prompter.texts();
      EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&c](const QString& text) {
        return text.startsWith(c.refusal);
      })) << shown.join(u'|').toStdString();
    }
    // UNIT must survive, and no table may be missing, whatever text went into SQL.
    EXPECT_TRUE(tables().contains(u"UNIT"_s));
    EXPECT_GE(tables().size(), tablesBefore.size());
    // What reached UNIT travels in UNIT.TXT as it is, the next time the list is written.
    PutToTextFile(db(), folder.folder());
    for (const ListedAgency& agency : readAgencyList(db())) {
      {
        const std::optional<AgencyRow> written = unitTxtRow(agency.row.code);
        ASSERT_TRUE(written) << agency.row.code.toStdString();
        EXPECT_EQ(written->name, agency.row.name);
      }
    }
  }
}

}  // namespace
}  // namespace varnholt
