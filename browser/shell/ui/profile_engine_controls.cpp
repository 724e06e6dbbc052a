/*
 * Carries out the engine controls by passing each call to the borrowed web profile or to Qt's
 * application-wide proxy settings, with no state kept here.
 */
#include "browser/shell/ui/profile_engine_controls.h"

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace vorlane {

void ProfileEngineControls::ClearCache() { profile_.clearHttpCache(); }

void ProfileEngineControls::ClearCookies() { profile_.cookieStore()->deleteAllCookies(); }

void ProfileEngineControls::ClearVisitedLinks() { profile_.clearAllVisitedLinks(); }

bool ProfileEngineControls::UsesSystemProxy() const {
  return QNetworkProxyFactory::usesSystemConfiguration();
}

void ProfileEngineControls::SetUseSystemProxy(bool use) {
  QNetworkProxyFactory::setUseSystemConfiguration(use);
  // An explicit NoProxy makes connections go direct, replacing any application proxy set before.
  if (!use) QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

}  // namespace vorlane
