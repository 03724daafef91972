#include "consolidation/ImportScratch.h"

#include <unistd.h>

#include <algorithm>

#include "common/Failure.h"

namespace varnholt {

namespace {

// Bytes read back from the scratch file at a time: the run asks for them in nearly the order in
// which they were kept.
constexpr qint64 kBlockSize = qint64{1} << 20;

}  // namespace

ImportScratch::ImportScratch(QString spillPath, qint64 memoryBudget)
    : spillPath_(std::move(spillPath)), budget_(memoryBudget) {}

ImportScratch::~ImportScratch() {
  if (spill_.isOpen()) {
    spill_.close();
    QFile::remove(spillPath_);
  }
}

void ImportScratch::fail() const {
  throw failures::fileAccess(QStringLiteral("frmB1"), spillPath_);
}

qint64 ImportScratch::append(QByteArray&& bytes) {
  const qint64 offset = size_;
  const qint64 size = bytes.size();
  if (!spill_.isOpen() && size_ + size <= budget_) {
    memorySize_ += size;
    pieces_.push_back(std::move(bytes));
    pieceEnds_.push_back(memorySize_);
  } else {
    if (!spill_.isOpen()) {
      spill_.setFileName(spillPath_);
      if (!spill_.open(QIODevice::ReadWrite | QIODevice::Truncate)) fail();
    }
    if (spill_.write(bytes.data(), bytes.size()) != bytes.size()) fail();
  }
  size_ += size;
  return offset;
}

QByteArrayView ImportScratch::read(qint64 offset, qint64 size) {
  if (offset < 0 || size < 0 || offset + size > size_) fail();
  if (size == 0) return {};
  if (offset + size <= memorySize_) {
    // The piece that holds them: the first that ends after `offset`.
    const size_t piece = static_cast<size_t>(
        std::upper_bound(pieceEnds_.begin(), pieceEnds_.end(), offset) - pieceEnds_.begin());
    const qint64 start = pieceEnds_[piece] - pieces_[piece].size();
    if (offset + size > pieceEnds_[piece]) fail();  // a piece is read whole or in part
    return QByteArrayView(pieces_[piece]).sliced(offset - start, size);
  }
  // Bytes kept in the file: those beyond the memory part.
  const qint64 at = offset - memorySize_;
  if (at < 0) fail();  // a piece is never split between memory and file
  if (blockStart_ < 0 || at < blockStart_ || at + size > blockStart_ + block_.size()) {
    if (!spill_.flush()) fail();
    block_.resize(std::max(size, kBlockSize));
    const ssize_t got = ::pread(spill_.handle(), block_.data(), static_cast<size_t>(block_.size()),
                                static_cast<off_t>(at));
    if (got < size) fail();
    block_.resize(got);
    blockStart_ = at;
  }
  return QByteArrayView(block_).sliced(at - blockStart_, size);
}

}  // namespace varnholt
