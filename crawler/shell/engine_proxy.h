#pragma once

#include <string>

#include "crawler/shell/zarn_settings.h"

namespace zarn {

// How the embedded browser reaches the web, so that it never goes around the proxy the
// workers use: with "プロクシを使う" checked, through the first line of the proxy list that
// names a proxy ("host:port", split as the workers split theirs; one proxy for the whole
// browsing, not a new one per page). A list without such a line leaves the browser direct, as
// it leaves the workers; a port that is no number from 1 to 65535 refuses the load, as it
// fails a worker's fetch.
struct EngineRoute {
  enum class Kind { kDirect, kProxy, kRefused };
  Kind kind = Kind::kDirect;
  std::string host;
  int port = 0;
};

EngineRoute EngineRouteOf(const ZarnSettings& settings);

}  // namespace zarn
