#pragma once

#include <string>

namespace platform {

// The desktop's clipboard, for text. UI thread only.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Puts `text` (CP932) on the clipboard.
  virtual void SetText(const std::string& text) = 0;
};

}  // namespace platform
