#pragma once

#include <QString>

namespace varnholt {

class Navigator;
class Operations;
struct OperationTags;

// What the user chose in the month chooser.
struct ChooserChoice {
  int period = 1;              // 1..12, 13 for 應付數
  bool byAgency = false;       // the agency option is selected
  QString agencyCode;          // the code of the chosen agency entry (may be empty)
  bool monthFiltered = true;   // consolidation messages: the month box is ticked
  bool tableFiltered = false;  // consolidation messages: the table box is ticked
  QString tableEntry;          // consolidation messages: the table box's text
};

// "下一步" of the month chooser: completes the operation tags with the choice and starts the
// operation: a window through the Navigator, an in-place operation through its interface.
// Operations that run in place (C1, C21, C22, C3, C4) clear the four top menu tags when they
// return; the windows that the others open clear their tags when they close.
class ChooserDispatch {
 public:
  ChooserDispatch(OperationTags& tags, QString agencyCode, bool upperConsolidator,
                  Navigator& navigator, Operations& operations)
      : tags_(tags),
        agencyCode_(std::move(agencyCode)),
        upperConsolidator_(upperConsolidator),
        navigator_(navigator),
        operations_(operations) {}

  void dispatch(const ChooserChoice& choice);

  // The report archive: agency code + month + sender kind ("u" individual, "m" upper
  // consolidating, "v" other consolidating) + system year + ".zip".
  static QString reportArchiveName(const QString& agencyCode, const QString& month,
                                   bool upperConsolidator);

 private:
  void consolidationMessages(const ChooserChoice& choice);
  void byAgency(const ChooserChoice& choice);
  void byMonth(const ChooserChoice& choice);

  OperationTags& tags_;
  QString agencyCode_;
  bool upperConsolidator_;
  Navigator& navigator_;
  Operations& operations_;
};

}  // namespace varnholt
