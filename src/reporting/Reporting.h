#pragma once

#include "common/Operations.h"
#include "store/Seams.h"

namespace varnholt {

// The reporting operations that run in place: the report archive, its mail and the printouts.
class Reporting : public ReportingOperations {
 public:
  explicit Reporting(const Seams& seams) : seams_(seams) {}

  void produceReport(const QString& month, const QString& archiveName) override;
  void mailReport(MailWay way, const QString& month, const QString& archiveName) override;
  void showOtherMailProgramsHint() override;
  void printAllTables() override;
  void printMonth(const QString& month) override;
  void printAgencyPeriods(const QString& agencyCode) override;
  void printCumulative(const QString& month) override;
  void printMonthlyList(QChar letter) override;

 private:
  Seams seams_;
};

}  // namespace varnholt
