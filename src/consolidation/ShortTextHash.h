#pragma once

#include <QString>
#include <cstddef>

namespace varnholt {

// Codes, keys and file names of the import are a handful of characters: a plain FNV-1a hash is
// all a table of them needs, and far cheaper than the general one.
struct ShortTextHash {
  size_t operator()(const QString& text) const noexcept {
    size_t hash = 14695981039346656037ULL;
    for (QChar c : text) hash = (hash ^ c.unicode()) * 1099511628211ULL;
    return hash;
  }
};

}  // namespace varnholt
