#pragma once

#include <QObject>
#include <memory>

#include "browser/prefetch/cookie_jar.h"

class QWebEngineCookieStore;
class QNetworkCookie;

namespace vorlane {

// Keeps a cookie jar in step with the web engine's cookie store: every cookie the engine loads,
// adds or removes. The engine tells the kept cookies all at once, some time after its first
// page has started; the jar counts as loaded once they came, or after kLoadWaitMs when none
// come. UI thread; the store must outlive the mirror.
class EngineCookieMirror : public QObject {
 public:
  static constexpr int kLoadWaitMs = 3000;

  EngineCookieMirror(QWebEngineCookieStore& store, std::shared_ptr<CookieJar> jar);

  // The jar's form of an engine cookie.
  static JarCookie FromEngine(const QNetworkCookie& cookie);

 private:
  std::shared_ptr<CookieJar> jar_;
};

}  // namespace vorlane
