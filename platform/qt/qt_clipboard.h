#pragma once

#include "platform/clipboard.h"

namespace platform {

// The clipboard of the Qt application (QGuiApplication::clipboard()). UI thread only; the
// application must exist while it is used.
class QtClipboard : public Clipboard {
 public:
  std::string Text() const override;
  void SetText(std::string_view text) override;
  void Clear() override;
};

}  // namespace platform
