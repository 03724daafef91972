#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace varnholt::testing {

// What a helper program built with crash_points reported after a run to its end: how many events
// the operation has, and the events that end its steps (see CrashPoints.h).
struct CrashRecord {
  long events = 0;
  std::vector<std::pair<long, QString>> marks;  // event, step ("rename 370011A.TXT", "commit")

  // Reads the helper's standard output; nothing usable gives events 0.
  static CrashRecord parse(const QByteArray& output);
  // Where a kill at event `at` falls, for messages: "after rename 370011A.TXT (event 41)".
  QString placeOf(long at) const;
  // The events to kill at: just before and just after every marked step, and `spread` more
  // points spread evenly over the run (every event when there are fewer).
  std::vector<long> killPoints(int spread) const;
};

// The test side of a crash test: runs the helper program with its arguments followed by the
// event to kill at, once to its end and then killed at each point.
class KillLoop {
 public:
  KillLoop(QString program, QStringList arguments)
      : program_(std::move(program)), arguments_(std::move(arguments)) {}

  // The run to its end (kill at 0) on the files as they are; false (the test failed, with the
  // helper's output) when it did not end normally or counted no events.
  bool measure();
  const CrashRecord& record() const { return record_; }

  // For every kill point: `restore` puts the files back as they were before the operation, the
  // helper runs and is killed at the point, and `check` looks at what it left. A run that ends
  // otherwise than by the kill fails the test. Every failure names the point.
  void run(const std::function<void()>& restore, const std::function<void(long at)>& check,
           int spread = 50);

 private:
  QString program_;
  QStringList arguments_;
  CrashRecord record_;
};

}  // namespace varnholt::testing
