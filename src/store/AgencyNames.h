#pragma once

#include <QString>
#include <optional>

namespace varnholt {

// The message when an agency name cannot travel in the files that carry it to other
// installations (WHO.TXT and UNIT.TXT: CP950 text whose records read as comma-separated values),
// so that it would arrive there changed; nothing when it can. Whether the name may be empty is
// each window's own check.
std::optional<QString> agencyNameForm(const QString& name);

}  // namespace varnholt
