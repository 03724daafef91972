#pragma once

namespace varnholt {

class Clock;
class Desktop;
class Navigator;
class Operations;
class Prompter;
class Session;

// What every window and operation works with, handed over as one bundle: the session (program
// folder, database, working agency, tags), message boxes, the desktop's programs, today's date,
// the other windows and the in-place operations. The program fills it with the real pieces,
// tests with recorders.
struct Seams {
  Session& session;
  Prompter& prompter;
  Desktop& desktop;
  const Clock& clock;
  Navigator& navigator;
  Operations& operations;
};

}  // namespace varnholt
