#pragma once

#include <QString>

#include "common/Operations.h"
#include "store/Seams.h"

namespace varnholt {

// The query operations that run in place.
class Queries : public QueryOperations {
 public:
  explicit Queries(const Seams& seams) : seams_(seams) {}

  // The checking workbook beside the program, chk_B_0.xlsm, opened in the spreadsheet program.
  // Without it, the workbook of table B's zero totals in every month of every agency is made
  // and opened in its place, and the user is told so. The caller then ends the program.
  void openZeroTotalWorkbook() override;

  static inline const QString kCheckingWorkbook = QStringLiteral("chk_B_0.xlsm");
  static QString replacementText();

 private:
  Seams seams_;
};

}  // namespace varnholt
