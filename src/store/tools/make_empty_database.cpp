// Writes the empty database that ships with the program: make_empty_database <file>
#include <QString>
#include <cstdio>

#include "common/Failure.h"
#include "store/Schema.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_empty_database <file>\n");
    return 2;
  }
  try {
    varnholt::schema::writeEmptyDatabase(QString::fromLocal8Bit(argv[1]));
  } catch (const varnholt::Failure& failure) {
    std::fprintf(stderr, "%s\n", qPrintable(failure.description()));
    return 1;
  }
  return 0;
}
