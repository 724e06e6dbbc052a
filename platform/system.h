#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct DriveSpace {
  std::uint64_t total_bytes = 0;
  std::uint64_t free_bytes = 0;
};

// What the operating system reports. Any thread may call ProxyText, IsOnline and Space;
// PowerOff only the UI thread.
class System {
 public:
  virtual ~System() = default;
  // The system's proxy setting in the text form "host:port" or "http=host:port ftp=...";
  // nullopt when there is none or it cannot be read.
  virtual std::optional<std::string> ProxyText() const = 0;
  // True when the system reports a network connection.
  virtual bool IsOnline() const = 0;
  // Size and free space of the drive holding `path`; nullopt when it cannot be read.
  virtual std::optional<DriveSpace> Space(const std::filesystem::path& path) const = 0;
  // Asks the login manager to power the computer off. False on any failure.
  virtual bool PowerOff() = 0;
};

}  // namespace platform
