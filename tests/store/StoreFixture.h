#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "TempProgramFolder.h"
#include "store/Database.h"
#include "store/Schema.h"

namespace varnholt::testing {

// A program folder holding a fresh empty database, opened.
class StoreFixture : public ::testing::Test {
 protected:
  StoreFixture() {
    schema::writeEmptyDatabase(databasePath());
    db = std::make_unique<Database>(databasePath());
  }
  QString databasePath() const { return folder.path(QStringLiteral("tavo.mdb")); }

  TempProgramFolder folder;
  std::unique_ptr<Database> db;
};

}  // namespace varnholt::testing
