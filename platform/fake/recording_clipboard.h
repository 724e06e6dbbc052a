#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/clipboard.h"

namespace platform {

// A clipboard for tests: one text, which a test may set as the desktop would, and every text
// put on it, in order.
class RecordingClipboard : public Clipboard {
 public:
  std::string Text() const override { return current; }
  void SetText(std::string_view text) override {
    current = text;
    texts.push_back(current);
  }
  void Clear() override {
    current.clear();
    ++clears;
  }

  std::string current;
  std::vector<std::string> texts;
  int clears = 0;
};

}  // namespace platform
