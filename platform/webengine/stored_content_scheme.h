#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>
#include <optional>

#include "platform/stored_content.h"

class QWebEngineProfile;

namespace platform {

// The engine serves kept images through a scheme of its own: the engine gives no way to answer
// an http or https request itself, but a request interceptor may redirect an image request to
// another scheme, whose handler answers with the kept bytes. The page still sees the image at
// its own address. The scheme is secure and CORS-enabled, so https pages take it without a
// mixed-content warning and a page's crossorigin image of its own site still loads. The engine
// shows what the scheme answers to scripts as the page's own, so it answers only the
// interceptor's own redirects (a one-time ticket in the address) for images the content serves
// to the page and origin that asked; a page that requests the scheme itself gets nothing.
inline constexpr const char* kStoredContentScheme = "vorlane-store";

// Registers the scheme with the engine; must run before the QApplication is made.
void RegisterStoredContentScheme();

// The scheme's address that stands for `original`, and back.
QUrl StoredContentUrl(const QUrl& original);
std::optional<QUrl> OriginalOfStoredContentUrl(const QUrl& url);

// Makes every page view on `profile` show kept pages (WebEngineView::Navigate looks there) and
// every image request on it for a kept image answered from `content`. The profile owns what
// this installs; `content` must outlive the profile. It replaces the profile's request
// interceptor. UI thread, before the profile's first page view is made.
void InstallStoredContent(QWebEngineProfile* profile, const StoredContent& content);
// What was installed on `profile`, or null.
const StoredContent* StoredContentOf(QWebEngineProfile* profile);

// The size limit of content the engine shows from memory: it is loaded as a data address of at
// most 2 MiB, the content percent-encoded after the media type.
bool FitsDataAddress(const QByteArray& content, const QByteArray& media_type);

}  // namespace platform
