#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace varnholt {

// The table files of an import between its preparation and its run, one after the other: in
// memory up to a budget, beyond it in a scratch file (which is removed with this object).
class ImportScratch {
 public:
  explicit ImportScratch(QString spillPath, qint64 memoryBudget = kMemoryBudget);
  ~ImportScratch();
  ImportScratch(const ImportScratch&) = delete;
  ImportScratch& operator=(const ImportScratch&) = delete;

  // Keeps `bytes` and tells where: the offset to read them back at. Raises Failure 75 when the
  // scratch file cannot be written.
  qint64 append(QByteArrayView bytes);
  // The bytes kept at `offset`; valid until the next call. Raises Failure 75 when they cannot
  // be read back.
  QByteArrayView read(qint64 offset, qint64 size);

  static constexpr qint64 kMemoryBudget = qint64{64} << 20;

 private:
  [[noreturn]] void fail() const;

  QString spillPath_;
  qint64 budget_;
  QByteArray memory_;  // the first bytes, up to the budget
  QFile spill_;        // the rest
  qint64 size_ = 0;
  QByteArray block_;  // bytes read back from the file
  qint64 blockStart_ = -1;
};

}  // namespace varnholt
