#pragma once

#include <QString>

class QLineEdit;

namespace varnholt {

class Failure;

// Small pieces shared by the login and settings windows.
namespace windows {

// SelectAllText: selects the whole text of a box once the event that gave it the focus (a
// mouse press placing the caret, say) has been handled.
void selectAllSoon(QLineEdit& box);

// A password box: "*" for every character, Latin input, nothing kept by input methods.
void makePasswordBox(QLineEdit& box);

}  // namespace windows
}  // namespace varnholt
