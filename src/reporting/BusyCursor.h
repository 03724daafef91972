#pragma once

namespace varnholt {

// The hourglass pointer while long work runs, restored when the object ends. Does nothing in a
// program without a graphical application (tests of the plain classes).
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  bool active_ = false;
};

}  // namespace varnholt
