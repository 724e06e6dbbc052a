/*
 * Splits proxy text into host and port, keeping "no proxy" (empty text) apart from unreadable text
 * (nullopt).
 */
#include "common/proxy_address.h"

#include <charconv>

namespace common {

std::optional<ProxyAddress> SplitProxy(std::string_view text) {
  if (text.empty()) return ProxyAddress{};
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view port_text = text.substr(colon + 1, 10);
  int port = 0;
  const auto [end, error] =
      std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
  // The number must fill the whole piece: "proxy:8080/" fails at the slash, "proxy:" for want of
  // digits.
  if (error != std::errc() || end != port_text.data() + port_text.size()) return std::nullopt;
  return ProxyAddress{std::string(text.substr(0, colon)), port};
}

}  // namespace common
