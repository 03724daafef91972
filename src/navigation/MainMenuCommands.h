#pragma once

#include <QString>
#include <functional>

#include "store/Seams.h"

namespace varnholt {

// What each entry of the main window's menus does, without the window: the operation tags it
// writes, and then the month chooser, a working window through the Navigator, an operation in
// place, a message, or the exit with backup.
class MainMenuCommands {
 public:
  struct Hooks {
    std::function<void()> openChooser;  // the month chooser, over the main window
    std::function<void()> exitProgram;  // "結束": the exit backup, then the end
  };

  MainMenuCommands(const Seams& seams, Hooks hooks) : seams_(seams), hooks_(std::move(hooks)) {}

  // Runs the entry of that name ("menA1", "menB21", "menX", …); unknown names do nothing.
  void run(const QString& item);

  // The texts of "關於系統" and "目錄說明".
  QString aboutText() const;
  QString folderText() const;

 private:
  void openWindow(const std::function<void()>& open);

  Seams seams_;
  Hooks hooks_;
};

}  // namespace varnholt
