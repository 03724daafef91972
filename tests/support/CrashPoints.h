#pragma once

// The helper side of a crash test: a program that runs one operation counts its events and kills
// itself with SIGKILL at a chosen one, so that the test can look at what every point of the
// operation leaves on disk.
//
// An event is a statement the database starts (countStatements) or a change to a file: opening
// one for writing, a write, a sync, a truncation, a rename, a removal, a new folder
// (countFileChanges). Events are numbered from 1 in the order they happen; the event chosen
// kills the process before the change is made, so a kill at event n leaves what the first n - 1
// changes made. Marks name the events that end a step (a transaction committed, a file renamed
// into place or removed); the test kills around them as well as evenly over the whole run.
//
// The file changes are seen by defining the C library's file functions in the helper program
// itself (which the dynamic linker prefers to the library's): link crash_points only into helper
// programs, never into a test.

struct sqlite3;

namespace varnholt::testing::crashpoints {

// Counting starts here: the operation's events from now on, killed at event `killAt` (0: never).
void arm(long killAt);

// One event; the armed one kills the process.
void event();
// The latest event ends a step, named by `what` (and the file, when there is one).
void mark(const char* what, const char* path = nullptr);

// Every statement started on `db` is an event; a transaction's end (COMMIT, RELEASE) a mark.
void countStatements(sqlite3* db);
// Every change to a file is an event; renames, links and removals are marks. Syncs are counted
// but no longer wait for the disk: what a killed process handed to the system stays.
void countFileChanges();

// For a run that ended on its own: prints the number of events, then one line per mark,
// "<event> <what>", to standard output.
void report();

}  // namespace varnholt::testing::crashpoints
