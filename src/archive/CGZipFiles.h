#pragma once

#include <QString>
#include <QStringList>

namespace varnholt {

// Collects file names and writes one zip archive.
class CGZipFiles {
 public:
  CGZipFiles();

  QString ZipFileName() const { return zipFileName_; }
  void setZipFileName(const QString& name) { zipFileName_ = name; }
  QString RootDirectory() const { return rootDirectory_; }
  void setRootDirectory(const QString& folder) { rootDirectory_ = folder; }
  bool RecurseFolders() const { return recurseFolders_ == 1; }
  void setRecurseFolders(bool on) { recurseFolders_ = on ? 1 : 0; }
  bool UpdatingZip() const { return updatingZip_ == 1; }
  void setUpdatingZip(bool on) { updatingZip_ = on ? 1 : 0; }
  bool Encrypted() const { return encrypted_ == 1; }
  void setEncrypted(bool on) { encrypted_ = on ? 1 : 0; }
  bool IncludeSystemFiles() const { return includeSystemFiles_ == 1; }
  void setIncludeSystemFiles(bool on) { includeSystemFiles_ = on ? 1 : 0; }

  // Number of names added (the placeholder entry does not count).
  int ZipFileCount() const;

  // Appends a name (a path, wildcards allowed in the file name). A name already listed,
  // compared without regard to case, raises Failure -2147219503 "File is already in Zip List".
  void AddFile(const QString& fileName);
  // Removes a name; an unlisted one raises Failure -2147219502 "File is not in Zip List".
  void RemoveFile(const QString& fileName);

  // Writes the archive; 0 on success, otherwise the archiver's result with its messages in
  // the shared message text. More than 99 names raise Failure (source "CGZipFiles::MakeZipFile").
  int MakeZipFile();

  QString GetLastMessage() const;

 private:
  QString zipFileName_;
  QString rootDirectory_ = QStringLiteral("/");
  int recurseFolders_ = 0;
  int updatingZip_ = 0;
  int encrypted_ = 0;
  int includeSystemFiles_ = 0;
  QStringList files_;  // the placeholder entry first
};

}  // namespace varnholt
