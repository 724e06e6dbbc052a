#pragma once

#include <string>
#include <string_view>

namespace platform {

// The desktop's clipboard as text. Texts are CP932 (characters CP932 cannot hold come out as
// "?"). UI thread only.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // The clipboard's text; empty when it holds none.
  virtual std::string Text() const = 0;
  virtual void SetText(std::string_view text) = 0;
  // Empties the clipboard.
  virtual void Clear() = 0;
};

}  // namespace platform
