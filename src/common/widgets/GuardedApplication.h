#pragma once

#include <QApplication>

namespace varnholt {

class Prompter;

// The application object of the programs, and the last guard of their event loop: a failure
// that an event handler lets through is shown as the program's failure message ("錯誤代碼：",
// "錯誤訊息：") through the prompter, and the loop goes on with the next event. Handlers catch
// their own failures first; this only keeps an unforeseen one from ending the program without
// its exit backup.
class GuardedApplication : public QApplication {
  Q_OBJECT

 public:
  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  // Where failures are shown; without one they are only logged.
  void setPrompter(Prompter* prompter) { prompter_ = prompter; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  Prompter* prompter_ = nullptr;
};

}  // namespace varnholt
