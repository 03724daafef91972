#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "common/Prompter.h"

namespace varnholt::testing {

// Keeps every box, input box and beep; answers from a script (or with the box's default).
class RecordingPrompter : public Prompter {
 public:
  struct Shown {
    Message message;  // title already resolved
    bool isInput = false;
    int beepsBefore = 0;  // beeps since the previous box
  };

  explicit RecordingPrompter(QString programName = QStringLiteral("Varnholt"))
      : Prompter(std::move(programName)) {}

  // Scripted answers, used in order; when none is left a box takes its default answer
  // and an input box is cancelled.
  void queueAnswer(Answer answer) { answers_.push_back(answer); }
  void queueInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }

  const std::vector<Shown>& shown() const { return shown_; }
  QStringList texts() const;
  int totalBeeps() const { return totalBeeps_; }
  int beepsSinceLastBox() const { return pendingBeeps_; }
  void clear();

 protected:
  Answer present(const Message& message) override;
  std::optional<QString> presentInput(const QString& prompt, const QString& title) override;
  void beep() override;

 private:
  std::vector<Shown> shown_;
  std::deque<Answer> answers_;
  std::deque<std::optional<QString>> inputs_;
  int totalBeeps_ = 0;
  int pendingBeeps_ = 0;
};

}  // namespace varnholt::testing
