#pragma once

#include "common/Prompter.h"

class QWidget;

namespace varnholt {

// Message boxes and input boxes of the running program, with Chinese button texts.
class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(QString programName) : Prompter(std::move(programName)) {}

  void setBusyPointer(bool busy) override;

 protected:
  Answer present(const Message& message) override;
  std::optional<QString> presentInput(const QString& prompt, const QString& title) override;
  void beep() override;
};

}  // namespace varnholt
