#include "browser/prefetch/ui/engine_cookie_mirror.h"

#include <QDateTime>
#include <QNetworkCookie>
#include <QWebEngineCookieStore>

namespace vorlane {

EngineCookieMirror::EngineCookieMirror(QWebEngineCookieStore& store, std::shared_ptr<CookieJar> jar,
                                       const std::vector<platform::KeptCookie>& kept)
    : QObject(&store), jar_(std::move(jar)) {
  for (const platform::KeptCookie& cookie : kept) {
    jar_->Put({cookie.name, cookie.value, cookie.domain, cookie.path, cookie.secure,
               cookie.expiry_unix_s});
  }
  connect(&store, &QWebEngineCookieStore::cookieAdded, this,
          [this](const QNetworkCookie& cookie) { jar_->Put(FromEngine(cookie)); });
  connect(&store, &QWebEngineCookieStore::cookieRemoved, this,
          [this](const QNetworkCookie& cookie) { jar_->Remove(FromEngine(cookie)); });
}

JarCookie EngineCookieMirror::FromEngine(const QNetworkCookie& cookie) {
  JarCookie c;
  c.name = cookie.name().toStdString();
  c.value = cookie.value().toStdString();
  c.domain = cookie.domain().toStdString();
  c.path = cookie.path().isEmpty() ? std::string("/") : cookie.path().toStdString();
  c.secure = cookie.isSecure();
  c.expiry_unix_s = cookie.isSessionCookie() ? 0 : cookie.expirationDate().toSecsSinceEpoch();
  return c;
}

}  // namespace vorlane
