#pragma once

#include <QString>

namespace varnholt {

class Prompter;

// Extracts one zip archive into a folder.
class CGUnzipFiles {
 public:
  CGUnzipFiles() = default;

  bool ExtractOnlyNewer() const { return extractOnlyNewer_ == 1; }
  void setExtractOnlyNewer(bool on) { extractOnlyNewer_ = on ? 1 : 0; }
  bool SpaceToUnderScore() const { return spaceToUnderScore_ == 1; }
  void setSpaceToUnderScore(bool on) { spaceToUnderScore_ = on ? 1 : 0; }
  bool PromptOverwrite() const { return promptOverwrite_ == 1; }
  void setPromptOverwrite(bool on) { promptOverwrite_ = on ? 1 : 0; }
  int MessageLevel() const { return messageLevel_; }
  void setMessageLevel(int level) { messageLevel_ = level; }
  bool WriteToStdOut() const { return writeToStdOut_ == 1; }
  void setWriteToStdOut(bool on) { writeToStdOut_ = on ? 1 : 0; }
  bool TestZip() const { return testZip_ == 1; }
  void setTestZip(bool on) { testZip_ = on ? 1 : 0; }
  int ExtractList() const { return extractList_; }
  void setExtractList(int mode) { extractList_ = mode; }
  bool ExtractNewer() const { return extractNewer_ == 1; }
  void setExtractNewer(bool on) { extractNewer_ = on ? 1 : 0; }
  bool DisplayComment() const { return displayComment_ == 1; }
  void setDisplayComment(bool on) { displayComment_ = on ? 1 : 0; }
  bool HonorDirectories() const { return honorDirectories_ == 1; }
  void setHonorDirectories(bool on) { honorDirectories_ = on ? 1 : 0; }
  bool OverWriteFiles() const { return overWriteFiles_ == 1; }
  void setOverWriteFiles(bool on) { overWriteFiles_ = on ? 1 : 0; }
  bool ConvertCRtoCRLF() const { return convertCRtoCRLF_ == 1; }
  void setConvertCRtoCRLF(bool on) { convertCRtoCRLF_ = on ? 1 : 0; }
  bool Verbose() const { return verbose_ == 1; }
  void setVerbose(bool on) { verbose_ = on ? 1 : 0; }
  bool CaseSensitive() const { return caseSensitive_ == 1; }
  void setCaseSensitive(bool on) { caseSensitive_ = on ? 1 : 0; }
  int Privilege() const { return privilege_; }
  void setPrivilege(int value) { privilege_ = value; }
  QString ZipFileName() const { return zipFileName_; }
  void setZipFileName(const QString& name) { zipFileName_ = name; }
  QString ExtractDir() const { return extractDir_; }
  void setExtractDir(const QString& folder) { extractDir_ = folder; }

  // The program's own archive (the exit backup) is extracted whatever its size or number of
  // entries, as long as the disk of the extraction folder can take it. Any other archive comes
  // from outside and is refused beyond 256 MiB or 10,000 entries.
  bool OwnArchive() const { return ownArchive_; }
  void setOwnArchive(bool own) { ownArchive_ = own; }

  // Asked for a password when an entry is encrypted (no prompter: encrypted entries are skipped).
  void setPasswordPrompter(Prompter* prompter) { prompter_ = prompter; }

  // Extracts; non-empty arguments replace ZipFileName and ExtractDir first. 0 on success,
  // otherwise the archiver's result with its messages in the shared message text.
  int Unzip(const QString& zipFileName = {}, const QString& extractDir = {});

  QString GetLastMessage() const;

 private:
  int extractOnlyNewer_ = 0;
  int spaceToUnderScore_ = 0;
  int promptOverwrite_ = 0;
  int messageLevel_ = 2;
  int writeToStdOut_ = 0;
  int testZip_ = 0;
  int extractList_ = 0;
  int extractNewer_ = 0;
  int displayComment_ = 0;
  int honorDirectories_ = 1;
  int overWriteFiles_ = 1;
  int convertCRtoCRLF_ = 0;
  int verbose_ = 0;
  int caseSensitive_ = 1;
  int privilege_ = 0;
  QString zipFileName_;
  QString extractDir_;
  bool ownArchive_ = false;
  Prompter* prompter_ = nullptr;
};

}  // namespace varnholt
