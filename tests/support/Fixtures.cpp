/*
 * Resolves fixture names against the folder the build names, and reads a fixture whole, throwing
 * std::runtime_error with the full path when it cannot be opened.
 */
#include "Fixtures.h"

#include <QFile>
#include <stdexcept>

namespace varnholt::testing {

QString fixturePath(const QString& name) {
  return QStringLiteral(VARNHOLT_TEST_FIXTURES) + QLatin1Char('/') + name;
}

QByteArray fixtureBytes(const QString& name) {
  QFile file(fixturePath(name));
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("no fixture file " + file.fileName().toStdString());
  }
  return file.readAll();
}

}  // namespace varnholt::testing
