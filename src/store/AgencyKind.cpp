#include "store/AgencyKind.h"

#include <QStringList>

namespace varnholt {

bool isUpperConsolidatorCode(const QString& code) {
  static const QStringList upper{QStringLiteral("63000"), QStringLiteral("64000"),
                                 QStringLiteral("65000"), QStringLiteral("66000"),
                                 QStringLiteral("67000"), QStringLiteral("68000"),
                                 QStringLiteral("69000")};
  return upper.contains(code);
}

}  // namespace varnholt
