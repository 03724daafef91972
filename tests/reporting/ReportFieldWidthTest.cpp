#include <QDir>

#include "AgencyFixture.h"
#include "common/Prompter.h"
#include "reporting/ReportFile.h"

namespace varnholt {
namespace {

const QString kWhatIsTrue = QStringLiteral(
    "超過報送檔欄位的寬度（合計最多 14 位，其他欄位最多 12 位，負號也算一位），無法產生報送檔。"
    "\r\n\r\n資料本身並沒有錯誤，請勿修改；UPLOAD 目錄內原有的檔案都保留未動。\r\n"
    "請洽詢 Marlvex　電話：(02)2700-1234 轉 11　電子郵件：service@marlvex.example");

// A figure that the report file's fixed-width fields cannot hold: the data is not wrong, the
// run is refused before UPLOAD is touched, and the user learns whom to ask.
class ReportFieldWidthTest : public testing::AgencyFixture {
 protected:
  // The last good archive and a table file of an earlier run lie in UPLOAD.
  void earlierRun(const QString& archive) {
    folder.write(QStringLiteral("UPLOAD/") + archive, "the last archive");
    folder.write(QStringLiteral("UPLOAD/") + session->agency.code + QStringLiteral("1A.TXT"),
                 "a table file");
  }

  void expectRefusal(const QString& month, const QString& archive, const QString& figure) {
    ReportFile(seams()).produce(month, archive);

    ASSERT_FALSE(prompter.shown().empty());
    const auto& shown = prompter.shown().back();
    EXPECT_EQ(shown.message.text.toStdString(), QString(figure + kWhatIsTrue).toStdString());
    EXPECT_EQ(shown.message.icon, Icon::Warning);
    EXPECT_EQ(shown.message.title, kMessageTitle);
    EXPECT_EQ(shown.beepsBefore, 10);
    EXPECT_EQ(QDir(folder.path(QStringLiteral("UPLOAD"))).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(folder.read(QStringLiteral("UPLOAD/") + previousArchive), "the last archive");
  }

  QString previousArchive;
};

TEST_F(ReportFieldWidthTest, AnAgencysOwnFigureIsNamedWithItsMonthAndTable) {
  startAs(QStringLiteral("37001"));
  fillAllPeriods(100);
  setPeriodRow(QLatin1Char('B'), 2, {{"TOTAL", 1234567890123}, {"A1", 1234567890123}});
  previousArchive = QStringLiteral("370012u106.zip");
  earlierRun(previousArchive);
  prompter.queueAnswer(Answer::Yes);

  expectRefusal(QStringLiteral("3"), QStringLiteral("370013u106.zip"),
                QStringLiteral("機關 37001 2 月份 當年度經常門「人事費」的金額 1234567890123 "));
}

TEST_F(ReportFieldWidthTest, AConsolidatedSumIsNamedAsTheConsolidatingAgencysFigure) {
  startAs(QStringLiteral("37000"));
  addUnit(QStringLiteral("37001"), QStringLiteral("甲"));
  addUnit(QStringLiteral("37002"), QStringLiteral("乙"));
  // Each subordinate's figure fits its field; their sum, the agency's own row, does not.
  for (char letter : {'A', 'B', 'C', 'D'}) {
    const double amount = letter == 'C' ? -5000000000000 : 1;
    for (const char* unit : {"37001", "37002"}) {
      addMonthRow(13, QLatin1Char(letter), QString::fromLatin1(unit),
                  {{"TOTAL", amount}, {letter == 'C' ? "B1" : "A1", amount}});
    }
  }
  previousArchive = QStringLiteral("3700012v106.zip");
  earlierRun(previousArchive);

  expectRefusal(QStringLiteral("13"), QStringLiteral("3700013v106.zip"),
                QStringLiteral("機關 37000 應付數 以前年度資本門「合計」的金額 -10000000000000 "));
}

}  // namespace
}  // namespace varnholt
