/*
 * Records each prompt into shown_ and answers it from the scripted queues. Each beep adds to a
 * running total and to a pending count. The next box or input box takes the pending count over as
 * its beepsBefore and resets it.
 */
#include "RecordingPrompter.h"

#include <QStringList>

namespace varnholt::testing {

QStringList RecordingPrompter::texts() const {
  QStringList result;
  for (const Shown& s : shown_) result.append(s.message.text);
  return result;
}

void RecordingPrompter::clear() {
  shown_.clear();
  totalBeeps_ = 0;
  pendingBeeps_ = 0;
}

Answer RecordingPrompter::present(const Message& message) {
  shown_.push_back({message, false, pendingBeeps_});
  pendingBeeps_ = 0;
  if (answers_.empty()) return message.defaultAnswer;
  const Answer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::optional<QString> RecordingPrompter::presentInput(const QString& prompt,
                                                       const QString& title) {
  shown_.push_back(
      {Message{prompt, title, Icon::None, Buttons::OkCancel, Answer::Ok}, true, pendingBeeps_});
  pendingBeeps_ = 0;
  if (inputs_.empty()) return std::nullopt;
  // A queued nullopt stands for a cancelled input box, distinct from an empty text, which is
  // returned as given.
  const bool given = inputs_.front().has_value();
  const QString text = inputs_.front().value_or(QString());
  inputs_.pop_front();
  return given ? std::optional<QString>(text) : std::nullopt;
}

void RecordingPrompter::beep() {
  ++totalBeeps_;
  ++pendingBeeps_;
}

}  // namespace varnholt::testing
