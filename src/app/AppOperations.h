#pragma once

#include "common/Operations.h"
#include "reporting/Reporting.h"
#include "store/Seams.h"

namespace varnholt {

// The program's in-place operations: each subsystem's implementation with the program's seams.
class AppOperations : public Operations, private QueryOperations {
 public:
  explicit AppOperations(const Seams& seams) : seams_(seams), reporting_(seams) {}

  ReportingOperations& reporting() override { return reporting_; }
  QueryOperations& queries() override { return *this; }

 private:
  // The zero-total workbook comes with the queries.
  void openZeroTotalWorkbook() override {}

  Seams seams_;
  Reporting reporting_;
};

}  // namespace varnholt
