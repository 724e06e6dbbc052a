#pragma once

#include "browser/shell/web_engine_controls.h"

namespace vorlane {

// The engine controls on QtWebEngine's default profile and Qt's application proxy. UI thread
// only; the profile belongs to QtWebEngine.
class ProfileEngineControls : public WebEngineControls {
 public:
  void ClearCache() override;
  void ClearCookies() override;
  void ClearVisitedLinks() override;
  bool UsesSystemProxy() const override;
  void SetUseSystemProxy(bool use) override;
};

}  // namespace vorlane
