#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <vector>

#include "common/Failure.h"
#include "consolidation/ImportScratch.h"

namespace varnholt {
namespace {

// Pieces kept below and beyond the memory budget read back as they were handed over, in any
// order, and the scratch file goes with the object.
TEST(ImportScratchTest, PiecesReadBackWhetherKeptInMemoryOrInTheFile) {
  QTemporaryDir folder;
  const QString spill = folder.filePath(QStringLiteral("scratch.tmp"));
  const std::vector<QByteArray> pieces{"first", "",    "second piece", "x", QByteArray(3000, 'z'),
                                       "",      "last"};
  struct Kept {
    qint64 offset;
    QByteArray bytes;
  };
  {
    ImportScratch scratch(spill, 20);  // the first four pieces in memory, the rest in the file
    std::vector<Kept> kept;
    for (QByteArray piece : pieces) {
      const QByteArray copy = piece;
      kept.push_back({scratch.append(std::move(piece)), copy});
    }
    EXPECT_TRUE(QFile::exists(spill));
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
      EXPECT_EQ(scratch.read(it->offset, it->bytes.size()).toByteArray(), it->bytes);
    }
    // Part of a piece, in memory and in the file.
    EXPECT_EQ(scratch.read(kept[2].offset + 7, 5).toByteArray(), QByteArray("piece"));
    EXPECT_EQ(scratch.read(kept[6].offset + 1, 3).toByteArray(), QByteArray("ast"));
    // Nothing beyond what was kept, and no read across two pieces.
    EXPECT_THROW(scratch.read(kept[6].offset, 5), Failure);
    EXPECT_THROW(scratch.read(kept[0].offset, 6), Failure);
  }
  EXPECT_FALSE(QFile::exists(spill));
}

}  // namespace
}  // namespace varnholt
