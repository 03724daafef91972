#pragma once

#include <QDate>

#include "FixedClock.h"
#include "RecordingDesktop.h"
#include "RecordingNavigator.h"
#include "RecordingPrompter.h"
#include "store/Seams.h"

namespace varnholt::bench {

// The seams of the tests for a benchmark that runs an operation: message boxes answered with
// their defaults and kept, windows and operations recorded.
struct BenchSeams {
  explicit BenchSeams(Session& session) : session(session) {}

  Seams seams() { return Seams{session, prompter, desktop, clock, navigator, navigator}; }
  // The text of the last box shown, or empty.
  QString lastMessage() const {
    return prompter.shown().empty() ? QString() : prompter.shown().back().message.text;
  }

  Session& session;
  testing::RecordingPrompter prompter;
  testing::RecordingDesktop desktop;
  testing::FixedClock clock{QDate(2018, 1, 15)};
  testing::RecordingNavigator navigator;
};

}  // namespace varnholt::bench
