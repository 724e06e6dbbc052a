/*
 * Answers queries about the proxy, the network state and drive space from the environment, the
 * interface list and the filesystem, each read afresh on every call. ProxyText picks the variables
 * and leaves the choice between them to ProxyTextFrom, which cuts the URL down with HostPortOf.
 * The only state is the power-off callback set at construction.
 */
#include "platform/core/linux_system.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <stdlib.h>

#include <string_view>

namespace platform {

LinuxSystem::LinuxSystem(std::function<bool()> power_off) : power_off_(std::move(power_off)) {}

namespace {

// "http://user:pw@host:port/" -> "host:port"; the text itself when it has no scheme.
std::optional<std::string> HostPortOf(std::string_view url) {
  if (url.empty()) return std::nullopt;
  if (auto scheme = url.find("://"); scheme != std::string_view::npos)
    url.remove_prefix(scheme + 3);
  if (auto at = url.rfind('@'); at != std::string_view::npos) url.remove_prefix(at + 1);
  if (auto slash = url.find('/'); slash != std::string_view::npos) url = url.substr(0, slash);
  if (url.empty()) return std::nullopt;
  return std::string(url);
}

}  // namespace

std::optional<std::string> LinuxSystem::ProxyTextFrom(const char* http_proxy,
                                                      const char* all_proxy) {
  if (http_proxy && *http_proxy) {
    if (auto host = HostPortOf(http_proxy)) return host;
  }
  if (all_proxy && *all_proxy) return HostPortOf(all_proxy);
  return std::nullopt;
}

std::optional<std::string> LinuxSystem::ProxyText() const {
  const char* http = getenv("http_proxy");
  // A variable set to an empty string is treated like a missing one, so the upper-case spelling
  // gets its turn.
  if (!http || !*http) http = getenv("HTTP_PROXY");
  const char* all = getenv("all_proxy");
  if (!all || !*all) all = getenv("ALL_PROXY");
  return ProxyTextFrom(http, all);
}

bool LinuxSystem::IsOnline() const {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool online = false;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    // An interface without an address has a null ifa_addr, so this test must come before sa_family
    // is read below. Loopback is skipped because it is up even on a machine with no network.
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
        !(a->ifa_flags & IFF_RUNNING)) {
      continue;
    }
    int family = a->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6) {
      online = true;
      break;
    }
  }
  freeifaddrs(list);
  return online;
}

std::optional<DriveSpace> LinuxSystem::Space(const std::filesystem::path& path) const {
  std::error_code ec;
  auto info = std::filesystem::space(path, ec);
  if (ec) return std::nullopt;
  return DriveSpace{info.capacity, info.available};
}

// Calling an empty std::function would throw, so without a callback the answer is false.
bool LinuxSystem::PowerOff() { return power_off_ ? power_off_() : false; }

}  // namespace platform
