/*
 * Drives crash tests against a helper process whose last argument is the event to be killed at,
 * with 0 meaning a run to the end. measure must come first. Its run's standard output is parsed
 * into record_, and run then uses record_ to choose the kill points. Before each killed run it
 * restores the files, and after it checks them.
 */
#include "KillLoop.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <csignal>
#include <set>

namespace varnholt::testing {

namespace {

// Two minutes per helper run; a longer run fails measure, or in run is killed and counted as a
// failure.
constexpr int kRunTimeoutMs = 120000;

std::string helperOutput(QProcess& process) {
  QByteArray output = process.readAllStandardOutput();
  output += process.readAllStandardError();
  return output.toStdString();
}

}  // namespace

CrashRecord CrashRecord::parse(const QByteArray& output) {
  CrashRecord record;
  const QStringList lines = QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
  if (lines.isEmpty()) return record;
  // The first non-empty line is the event count; each later line is an event number and the step
  // text, split at the first space.
  record.events = lines[0].toLong();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    record.marks.emplace_back(lines[i].section(u' ', 0, 0).toLong(), lines[i].section(u' ', 1));
  }
  return record;
}

QString CrashRecord::placeOf(long at) const {
  QString place = QStringLiteral("at the start");
  for (const auto& [event, what] : marks) {
    // The loop stops at the first mark not before `at`, so with marks in event order the last
    // earlier mark names the place: with marks at 10 and 40 and at = 40, it is the step of 10.
    if (event >= at) break;
    place = QStringLiteral("after ") + what;
  }
  return place + QStringLiteral(" (event %1 of %2)").arg(at).arg(events);
}

std::vector<long> CrashRecord::killPoints(int spread) const {
  std::set<long> points;
  for (const auto& mark : marks) {
    for (long near : {mark.first, mark.first + 1}) {
      if (near >= 1 && near <= events) points.insert(near);
    }
  }
  // 500 events with spread 50 give step 10, so the points are 1, 11, …, 491 plus 500; with fewer
  // events than spread the step is 1 and every event is a point.
  const long step = std::max(1L, events / std::max(1, spread));
  for (long at = 1; at <= events; at += step) points.insert(at);
  points.insert(events);
  return {points.begin(), points.end()};
}

bool KillLoop::measure() {
  QProcess helper;
  helper.start(program_, arguments_ + QStringList{QStringLiteral("0")});
  const bool finished = helper.waitForFinished(kRunTimeoutMs);
  const QByteArray output = helper.readAllStandardOutput();
  if (!finished || helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0) {
    ADD_FAILURE() << "the helper did not run to its end: " << output.toStdString()
                  << helper.readAllStandardError().toStdString();
    return false;
  }
  record_ = CrashRecord::parse(output);
  if (record_.events <= 0) {
    ADD_FAILURE() << "the helper counted no events: " << output.toStdString();
    return false;
  }
  return true;
}

void KillLoop::run(const std::function<void()>& restore, const std::function<void(long)>& check,
                   int spread) {
  for (long at : record_.killPoints(spread)) {
    SCOPED_TRACE("killed " + record_.placeOf(at).toStdString());
    restore();
    QProcess helper;
    helper.start(program_, arguments_ + QStringList{QString::number(at)});
    if (!helper.waitForFinished(kRunTimeoutMs)) {
      helper.kill();
      helper.waitForFinished();
      ADD_FAILURE() << "the helper did not end";
      continue;
    }
    // A crash exit reports the signal that ended the process.
    if (helper.exitStatus() != QProcess::CrashExit || helper.exitCode() != SIGKILL) {
      ADD_FAILURE() << "the helper was not killed (exit " << helper.exitCode()
                    << "): " << helperOutput(helper);
      continue;
    }
    check(at);
    // A fatal assertion inside check ends the loop rather than repeating at later points.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace varnholt::testing
