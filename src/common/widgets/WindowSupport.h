#pragma once

#include <QString>
#include <exception>
#include <functional>

class QLineEdit;
class QWidget;

namespace varnholt {

class Failure;
class Prompter;

// Shows a run-time failure: "錯誤代碼：" number, CRLF, "錯誤訊息：" description, after the alert.
void showFailure(Prompter& prompter, const Failure& failure);

// What an escaped exception is to the user: a Failure as it is, anything else the internal
// error 51 with its own text in parentheses.
Failure failureOf(const std::exception_ptr& escaped);

// Runs the work of an event handler; whatever it raises is shown as above. False when it failed.
bool runShowingFailure(Prompter& prompter, const std::function<void()>& work);

// Places a top-level window in the middle of the screen it is on.
void centreOnScreen(QWidget& window);

// SelectAllText: selects the whole text of a box once the event that gave it the focus (a
// mouse press placing the caret, say) has been handled.
void selectAllSoon(QLineEdit& box);

// A password box: "*" for every character, Latin input, nothing kept by input methods.
void makePasswordBox(QLineEdit& box);

}  // namespace varnholt
