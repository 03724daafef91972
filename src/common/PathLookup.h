#pragma once

#include <QString>

namespace varnholt {

// File and folder names of the system are compared without regard to letter case,
// as on the desktops the exchange files come from.

// The entry of `folder` whose name equals `name` ignoring case, in its stored spelling;
// an exact match wins. Empty when there is none.
QString findEntryIgnoringCase(const QString& folder, const QString& name);

// `path` with every existing component replaced by its stored spelling (looked up
// ignoring case); components that do not exist keep the given spelling.
QString resolveIgnoringCase(const QString& path);

// The long path form: every component of the absolute `path` looked up ignoring case and
// returned in its stored spelling; the empty text when any component does not exist.
QString GetLongPath(const QString& path);

}  // namespace varnholt
