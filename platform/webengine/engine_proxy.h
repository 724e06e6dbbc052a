#pragma once

#include <QNetworkProxy>
#include <memory>

#include "platform/browser_proxy.h"

class QWebEngineProfile;
class QWebEnginePage;

namespace platform {

// BrowserProxy for the pages of one web engine profile, as Qt Network's application proxy,
// which the engine adopts (it has no proxy setting of its own). The engine notices a change
// only while it sends a request, and sends that request still the old way; so each change is
// followed by one throw-away request to a closed loopback port (loopback requests never go
// through a proxy) in a hidden page, waited for up to 3 s, before the change returns. Pending
// events run meanwhile. UseNone puts back the application proxy in place when this object was
// made. UI thread only; the profile (null: the default one) must outlive this object.
class WebEngineProxy : public BrowserProxy {
 public:
  explicit WebEngineProxy(QWebEngineProfile* profile = nullptr);
  ~WebEngineProxy() override;
  void Use(const std::string& host, int port) override;
  void UseNone() override;

 private:
  void Change(const QNetworkProxy& proxy);

  QWebEngineProfile* profile_;
  QNetworkProxy before_;
  std::unique_ptr<QWebEnginePage> primer_;
};

}  // namespace platform
