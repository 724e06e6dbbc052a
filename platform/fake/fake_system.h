/*
 * Answers system queries from public fields a test sets, whatever path Space is given. PowerOff
 * only counts the call, also when the set result is false, and returns that result.
 */
#pragma once

#include <optional>
#include <string>

#include "platform/system.h"

namespace platform {

// A system whose answers a test sets.
class FakeSystem : public System {
 public:
  std::optional<std::string> ProxyText() const override { return proxy_text; }
  bool IsOnline() const override { return online; }
  std::optional<DriveSpace> Space(const std::filesystem::path&) const override { return space; }
  bool PowerOff() override {
    ++power_off_calls;
    return power_off_result;
  }

  std::optional<std::string> proxy_text;
  bool online = false;
  std::optional<DriveSpace> space;
  bool power_off_result = true;
  int power_off_calls = 0;
};

}  // namespace platform
