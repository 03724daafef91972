#include "common/widgets/Appearance.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace varnholt {

void applyTraditionalChineseLook(QApplication& app) {
  // Without an explicit family, CJK text may be drawn with Japanese glyph shapes.
  QFont font(QStringLiteral("Noto Sans CJK TC"));
  font.setPointSize(11);
  QApplication::setFont(font);
  QLocale::setDefault(
      QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan));
  auto* translator = new QTranslator(&app);
  if (translator->load(QStringLiteral("qtbase_zh_TW"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }
}

}  // namespace varnholt
