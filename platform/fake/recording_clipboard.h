#pragma once

#include <string>
#include <vector>

#include "platform/clipboard.h"

namespace platform {

// A clipboard for tests: keeps every text put on it, in order.
class RecordingClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

}  // namespace platform
