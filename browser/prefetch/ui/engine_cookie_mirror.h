#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "browser/prefetch/cookie_jar.h"
#include "platform/core/kept_engine_cookies.h"

class QWebEngineCookieStore;
class QNetworkCookie;

namespace vorlane {

// Keeps a cookie jar in step with the web engine's cookie store: it begins with the cookies the
// engine kept from earlier runs (`kept`, read from the profile folder: the engine tells them to
// nobody) and then follows every cookie the engine adds or removes. Made before the prefetch
// threads get the jar, so none asks without the kept cookies. UI thread; the store must outlive
// the mirror.
class EngineCookieMirror : public QObject {
 public:
  EngineCookieMirror(QWebEngineCookieStore& store, std::shared_ptr<CookieJar> jar,
                     const std::vector<platform::KeptCookie>& kept = {});

  // The jar's form of an engine cookie.
  static JarCookie FromEngine(const QNetworkCookie& cookie);

 private:
  std::shared_ptr<CookieJar> jar_;
};

}  // namespace vorlane
