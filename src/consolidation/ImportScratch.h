#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <vector>

namespace varnholt {

// The table files of an import between its preparation and its run, one after the other: in
// memory up to a budget (the pieces as they were handed over, not copied), beyond it in a scratch
// file (which is removed with this object).
class ImportScratch {
 public:
  explicit ImportScratch(QString spillPath, qint64 memoryBudget = kMemoryBudget);
  ~ImportScratch();
  ImportScratch(const ImportScratch&) = delete;
  ImportScratch& operator=(const ImportScratch&) = delete;

  // Keeps `bytes` and tells where: the offset to read them back at. Raises Failure 75 when the
  // scratch file cannot be written.
  qint64 append(QByteArray&& bytes);
  // The bytes kept at `offset`; valid until the next call. Raises Failure 75 when they cannot
  // be read back.
  QByteArrayView read(qint64 offset, qint64 size);

  static constexpr qint64 kMemoryBudget = qint64{64} << 20;

 private:
  [[noreturn]] void fail() const;

  QString spillPath_;
  qint64 budget_;
  std::vector<QByteArray> pieces_;  // the first bytes, up to the budget
  std::vector<qint64> pieceEnds_;   // the offset after each piece
  qint64 memorySize_ = 0;
  QFile spill_;  // the rest
  qint64 size_ = 0;
  QByteArray block_;  // bytes read back from the file
  qint64 blockStart_ = -1;
};

}  // namespace varnholt
