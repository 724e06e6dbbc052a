#pragma once

#include "platform/clipboard.h"

namespace platform {

// The clipboard of the Qt application. UI thread only; a QGuiApplication must exist.
class QtClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override;
};

}  // namespace platform
