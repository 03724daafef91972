#pragma once

#include <QDialog>

#include "agencies/AgencyList.h"
#include "store/Seams.h"

class QComboBox;
class QLineEdit;

namespace varnholt {

namespace unit_form {
class PeriodBoxes;
}

// 編修所屬機關資料: the name and periods of one agency of the list (the code stays). "儲存" checks
// and stores them (accepted) and removes the agency's consolidated data outside its new
// periods; the working agency's own row changes only its name. "放棄", Esc and the close box
// leave without storing (rejected).
class frmUnitEdit : public QDialog {
  Q_OBJECT

 public:
  frmUnitEdit(const ListedAgency& agency, const Seams& seams, QWidget* parent = nullptr);

 private:
  void save();

  Seams seams_;
  ListedAgency agency_;
  QLineEdit* name_ = nullptr;
  QComboBox* first_ = nullptr;
  QComboBox* last_ = nullptr;
  unit_form::PeriodBoxes* periods_;
};

}  // namespace varnholt
