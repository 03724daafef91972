#pragma once

#include "app/AppNavigator.h"
#include "app/AppOperations.h"
#include "store/Seams.h"

namespace varnholt {

// Everything the program's windows and operations work with, wired together once: the
// navigator and the operations are handed the bundle that names them.
class ProgramSeams {
 public:
  ProgramSeams(Session& session, Prompter& prompter, Desktop& desktop, const Clock& clock)
      : seams_{session, prompter, desktop, clock, navigator_, operations_},
        navigator_(seams_),
        operations_(seams_) {}

  const Seams& seams() const { return seams_; }
  AppNavigator& navigator() { return navigator_; }

 private:
  // The bundle names the two members after it; they receive their copies of it once it is
  // made, and nobody reaches them before they are constructed.
  Seams seams_;
  AppNavigator navigator_;
  AppOperations operations_;
};

}  // namespace varnholt
