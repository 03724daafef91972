#pragma once

namespace varnholt {

// The hourglass pointer while long work runs, restored when the object ends (or at release()).
// Does nothing in a program without a graphical application (tests of the plain classes).
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor() { release(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
  // Restores the normal pointer before the end of the scope.
  void release();

 private:
  bool active_ = false;
};

}  // namespace varnholt
