#pragma once
// Runs a test's body in a given time zone (TZ) and restores the one before when it ends.

#include <cstdlib>
#include <ctime>
#include <string>

namespace korvana::testing {

class InZone {
 public:
  explicit InZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~InZone() {
    if (old_.empty()) unsetenv("TZ"); else setenv("TZ", old_.c_str(), 1);
    tzset();
  }
  InZone(const InZone&) = delete;
  InZone& operator=(const InZone&) = delete;

 private:
  std::string old_;
};

}  // namespace korvana::testing
