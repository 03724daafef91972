#include "store/AgencyNames.h"

#include "common/Cp950.h"

namespace varnholt {

std::optional<QString> agencyNameForm(const QString& name) {
  if (!cp950::encode(name)) return QStringLiteral("機關名稱不可含有Big5碼以外的文字");
  // A comma would split the name into two values; a double quote in front would quote it.
  if (name.contains(QLatin1Char(','))) return QStringLiteral("機關名稱不可含有半形逗號「,」");
  if (name.trimmed().startsWith(QLatin1Char('"'))) {
    return QStringLiteral("機關名稱不可以半形雙引號「\"」開頭");
  }
  return std::nullopt;
}

}  // namespace varnholt
