#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace varnholt::testing {

// The entries of a zip archive by name, read with libzip; empty when it cannot be opened.
QMap<QString, QByteArray> zipContents(const QString& path);

}  // namespace varnholt::testing
