// main() of the GUI tests: real widgets under the offscreen platform, driven with QTest.
#include <gtest/gtest.h>

#include <QApplication>

#include "common/widgets/Appearance.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                  : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  varnholt::applyTraditionalChineseLook(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
