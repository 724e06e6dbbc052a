#pragma once

#include <functional>

#include "platform/system.h"

namespace platform {

// The system on Linux: the proxy text composed from http_proxy / HTTP_PROXY / all_proxy, the
// online state from the network interfaces, drive space from statvfs. Power-off is delegated
// to `power_off` (the Qt layer asks logind over D-Bus). Any thread may call the queries.
class LinuxSystem : public System {
 public:
  explicit LinuxSystem(std::function<bool()> power_off = {});
  std::optional<std::string> ProxyText() const override;
  bool IsOnline() const override;
  std::optional<DriveSpace> Space(const std::filesystem::path& path) const override;
  bool PowerOff() override;

  // The proxy text for given environment values: "host:port" from an http proxy URL, else
  // from all_proxy; nullopt when neither is set or readable. Exposed for tests.
  static std::optional<std::string> ProxyTextFrom(const char* http_proxy, const char* all_proxy);

 private:
  std::function<bool()> power_off_;
};

}  // namespace platform
