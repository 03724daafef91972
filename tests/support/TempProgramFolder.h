#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "common/ProgramFolder.h"

namespace varnholt::testing {

// A fresh, empty program folder in a temporary directory, removed afterwards.
class TempProgramFolder {
 public:
  TempProgramFolder();

  const ProgramFolder& folder() const { return folder_; }
  QString root() const { return folder_.root(); }
  QString path(const QString& relative) const { return root() + QLatin1Char('/') + relative; }

  // Writes a file below the program folder, creating its folders.
  void write(const QString& relative, const QByteArray& bytes) const;
  QByteArray read(const QString& relative) const;
  bool exists(const QString& relative) const;
  void makeFolder(const QString& relative) const;
  // Removes a file, or a folder with everything in it; nothing when it is not there.
  void remove(const QString& relative) const;

 private:
  QTemporaryDir dir_;
  ProgramFolder folder_;
};

}  // namespace varnholt::testing
