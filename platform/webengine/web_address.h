#pragma once

#include <QLatin1String>
#include <QUrl>

namespace platform {

// Whether `url` is an http or https address: the pages a server sends, which the page store
// keeps and the view may fetch again.
inline bool IsWebAddress(const QUrl& url) {
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

}  // namespace platform
