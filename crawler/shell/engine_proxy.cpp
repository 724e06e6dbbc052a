#include "crawler/shell/engine_proxy.h"

#include <charconv>

namespace zarn {

EngineRoute EngineRouteOf(const ZarnSettings& settings) {
  if (!settings.use_proxy) return {};
  for (const std::string& line : settings.proxies) {
    const std::size_t first = line.find(':');
    if (first == std::string::npos) continue;
    const std::size_t second = line.find(':', first + 1);
    const std::string port_text = line.substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    int port = 0;
    const auto [end, error] =
        std::from_chars(port_text.data(), port_text.data() + port_text.size(), port);
    if (error != std::errc() || end != port_text.data() + port_text.size() || port < 1 ||
        port > 65535 || first == 0) {
      return {EngineRoute::Kind::kRefused, {}, 0};
    }
    return {EngineRoute::Kind::kProxy, line.substr(0, first), port};
  }
  return {};
}

}  // namespace zarn
