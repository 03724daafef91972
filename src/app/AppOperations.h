#pragma once

#include "common/Operations.h"
#include "queries/Queries.h"
#include "reporting/Reporting.h"
#include "store/Seams.h"

namespace varnholt {

// The program's in-place operations: each subsystem's implementation with the program's seams.
class AppOperations : public Operations {
 public:
  explicit AppOperations(const Seams& seams) : reporting_(seams), queries_(seams) {}

  ReportingOperations& reporting() override { return reporting_; }
  QueryOperations& queries() override { return queries_; }

 private:
  Reporting reporting_;
  Queries queries_;
};

}  // namespace varnholt
