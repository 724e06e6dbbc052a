#pragma once

namespace vorlane {

// The web engine's own settings and stores that the settings menu offers: its cache, its
// cookies, its visited-link history and its proxy choice. UI thread only; implemented on the
// engine's default profile.
class WebEngineControls {
 public:
  virtual ~WebEngineControls() = default;
  virtual void ClearCache() = 0;
  virtual void ClearCookies() = 0;
  virtual void ClearVisitedLinks() = 0;
  virtual bool UsesSystemProxy() const = 0;
  // True: the system's proxy; false: no proxy.
  virtual void SetUseSystemProxy(bool use) = 0;
};

}  // namespace vorlane
