#pragma once

#include <QByteArray>
#include <QString>

namespace varnholt::testing {

// The small files of tests/fixtures (made by its make-fixtures): table files, UNIT.TXT, an
// archive with CP950 names. The build names the folder (VARNHOLT_TEST_FIXTURES).
QString fixturePath(const QString& name);
// The bytes of a fixture file; a missing file ends the test with an exception.
QByteArray fixtureBytes(const QString& name);

}  // namespace varnholt::testing
