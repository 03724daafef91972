#pragma once

#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "agencies/AgencyList.h"

class QTableWidget;

namespace varnholt {

// The grid of the agency list windows: the code in a header-like column 0, then name, first
// and last period under the headers "代碼", "機關名稱", "起始月份", "截止月份". Widths are in
// the grid's character units (a column never narrower than its header); the header is 20 row
// units high.
namespace agency_list_grid {

void prepare(QTableWidget& grid, const std::array<int, 4>& widthUnits);

// One row per agency; `lastShown` gives the text of the last period.
void fill(QTableWidget& grid, const std::vector<ListedAgency>& list,
          const std::function<QString(const QString&)>& lastShown);

}  // namespace agency_list_grid
}  // namespace varnholt
