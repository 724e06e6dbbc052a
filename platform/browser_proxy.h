#pragma once

#include <string>

namespace platform {

// Where the program's web engine sends its page requests: through one HTTP proxy, or as the
// engine would without one. A change holds from the engine's next request on. UI thread only.
class BrowserProxy {
 public:
  virtual ~BrowserProxy() = default;
  virtual void Use(const std::string& host, int port) = 0;
  virtual void UseNone() = 0;
};

}  // namespace platform
