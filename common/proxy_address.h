#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

// An HTTP proxy as the clients take it; an empty host means a direct connection.
struct ProxyAddress {
  std::string host;
  int port = 0;
  bool operator==(const ProxyAddress&) const = default;
};

// The system proxy text ("host:port") split at its first ":": the host before it, and as the
// port up to 10 characters after it read as a decimal integer. An empty text is no proxy;
// nullopt when the port part is not a number (a text without ":" included). Pure.
std::optional<ProxyAddress> SplitProxy(std::string_view text);

}  // namespace common
