#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace varnholt::testing {

// Everything below a folder: each file's bytes by its path relative to the folder
// ("BACKUP/TavoBak.zip"), and each folder as its path with a trailing "/" and no bytes.
using FolderTree = QMap<QString, QByteArray>;

FolderTree readTree(const QString& root);

// Makes the folder hold exactly `tree`: what is not in it goes, what is in it is written.
void writeTree(const QString& root, const FolderTree& tree);

}  // namespace varnholt::testing
