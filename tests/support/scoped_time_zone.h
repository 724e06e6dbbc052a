#pragma once

#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

// Sets the process's local time zone (a TZ value such as "JST-9") for the life of the object
// and puts the previous one back. Tests run on one thread; nothing else may read the zone
// while it is changed.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace testing_support
