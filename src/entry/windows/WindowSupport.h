#pragma once

#include <QString>

class QWidget;

namespace varnholt {

class Failure;
class Prompter;

// Shows a run-time failure: "錯誤代碼：" number, CRLF, "錯誤訊息：" description, after the alert.
void showFailure(Prompter& prompter, const Failure& failure);

// Places a top-level window in the middle of the screen it is on.
void centreOnScreen(QWidget& window);

}  // namespace varnholt
