#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace varnholt {

// File and folder names of the system are compared without regard to letter case,
// as on the desktops the exchange files come from.

// The entry of `folder` whose name equals `name` ignoring case, in its stored spelling;
// an exact match wins. Empty when there is none.
QString findEntryIgnoringCase(const QString& folder, const QString& name);

// The entries of one folder, listed once and looked up as findEntryIgnoringCase does: for work
// that looks up many names in one folder (an extraction of thousands of entries). Entries that
// the work itself creates are made known with add().
class FolderIndex {
 public:
  explicit FolderIndex(const QString& folder);

  // The stored spelling of `name`, an exact match first; empty when there is none.
  QString find(const QString& name) const;
  void add(const QString& name);

 private:
  QHash<QString, QStringList> byFoldedName_;
};

// `path` with every existing component replaced by its stored spelling (looked up
// ignoring case); components that do not exist keep the given spelling.
QString resolveIgnoringCase(const QString& path);

// The long path form: every component of the absolute `path` looked up ignoring case and
// returned in its stored spelling; the empty text when any component does not exist.
QString GetLongPath(const QString& path);

}  // namespace varnholt
