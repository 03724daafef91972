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

// "錯誤代碼：" number CRLF "錯誤訊息：" description.
QString failureText(const Failure& failure);

// The busy pointer for the lifetime of the object.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace windows
}  // namespace varnholt
