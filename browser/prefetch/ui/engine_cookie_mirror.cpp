#include "browser/prefetch/ui/engine_cookie_mirror.h"

#include <QDateTime>
#include <QNetworkCookie>
#include <QTimer>
#include <QWebEngineCookieStore>

namespace vorlane {

EngineCookieMirror::EngineCookieMirror(QWebEngineCookieStore& store, std::shared_ptr<CookieJar> jar)
    : QObject(&store), jar_(std::move(jar)) {
  connect(&store, &QWebEngineCookieStore::cookieAdded, this, [this](const QNetworkCookie& cookie) {
    jar_->Put(FromEngine(cookie));
    // The engine tells the kept cookies in one go: once it is through, the jar is loaded.
    if (!jar_->Loaded()) QTimer::singleShot(0, this, [this] { jar_->MarkLoaded(); });
  });
  connect(&store, &QWebEngineCookieStore::cookieRemoved, this,
          [this](const QNetworkCookie& cookie) { jar_->Remove(FromEngine(cookie)); });
  // The cookies kept from earlier runs are told as added.
  store.loadAllCookies();
  QTimer::singleShot(kLoadWaitMs, this, [this] { jar_->MarkLoaded(); });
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
