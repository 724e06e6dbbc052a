#pragma once

#include <string>
#include <vector>

#include "platform/browser_proxy.h"

namespace platform {

// Records the proxy changes: "host:port" for Use, "none" for UseNone.
class RecordingBrowserProxy : public BrowserProxy {
 public:
  void Use(const std::string& host, int port) override {
    changes.push_back(host + ":" + std::to_string(port));
  }
  void UseNone() override { changes.push_back("none"); }
  // The route of the engine's next request ("none" before any change).
  std::string Current() const { return changes.empty() ? "none" : changes.back(); }

  std::vector<std::string> changes;
};

}  // namespace platform
