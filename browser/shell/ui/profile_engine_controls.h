#pragma once

#include "browser/shell/web_engine_controls.h"

class QWebEngineProfile;

namespace vorlane {

// The engine controls on the page windows' profile and Qt's application proxy. UI thread
// only; the profile is borrowed and must outlive the controls' use.
class ProfileEngineControls : public WebEngineControls {
 public:
  explicit ProfileEngineControls(QWebEngineProfile& profile) : profile_(profile) {}
  void ClearCache() override;
  void ClearCookies() override;
  void ClearVisitedLinks() override;
  bool UsesSystemProxy() const override;
  void SetUseSystemProxy(bool use) override;

 private:
  QWebEngineProfile& profile_;
};

}  // namespace vorlane
