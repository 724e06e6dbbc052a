/*
 * Redirects a page's requests for kept images to a private scheme and answers them there from the
 * store. The interceptor sees each request on the profile and, for an image whose address the
 * store holds, redirects to an address that carries the original in its query; the handler unpacks
 * it, looks up the bytes and replies. Both sides ask the store with the fully encoded address, so
 * packing and unpacking have to give back the same text. Interceptor, handler and binding are
 * children of the profile and share one StoredContent by reference.
 */
#include "platform/webengine/stored_content_scheme.h"

#include <QBuffer>
#include <QUrlQuery>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace platform {

namespace {

// Counts the whole escaped address, not the raw content: a byte that needs escaping takes three
// characters, so 700,000 such bytes make 2,100,000 and no longer fit into 2,097,152.
constexpr int kMaxDataAddressBytes = 2 * 1024 * 1024;

std::string Encoded(const QUrl& url) { return url.toEncoded(QUrl::FullyEncoded).toStdString(); }

// QUrl keeps schemes in lower case, so a case-sensitive comparison is enough.
bool IsWebAddress(const QUrl& url) {
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// Redirects the requests for kept images to the scheme.
class StoredImageInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  StoredImageInterceptor(const StoredContent& content, QObject* parent)
      : QWebEngineUrlRequestInterceptor(parent), content_(content) {}

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (info.requestMethod() != "GET" || !IsWebAddress(info.requestUrl())) return;
    // A kept page comes without its site's icon, which nothing shows: opening it asks its
    // server for nothing.
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeFavicon &&
        content_.FindPage(Encoded(info.firstPartyUrl()))) {
      info.block(true);
      return;
    }
    if (info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeImage) return;
    // Asks only whether the image is there. The handler looks it up again, so an image dropped in
    // between ends as not found.
    if (content_.HasImage(Encoded(info.requestUrl()))) {
      info.redirect(StoredContentUrl(info.requestUrl()));
    }
  }

 private:
  const StoredContent& content_;
};

// Answers the scheme's requests with the kept bytes.
class StoredContentHandler : public QWebEngineUrlSchemeHandler {
 public:
  StoredContentHandler(const StoredContent& content, QObject* parent)
      : QWebEngineUrlSchemeHandler(parent), content_(content) {}

  void requestStarted(QWebEngineUrlRequestJob* job) override {
    // An address that doesn't unpack and an image the store doesn't have end in the same failure.
    const std::optional<QUrl> original = OriginalOfStoredContentUrl(job->requestUrl());
    const std::optional<StoredImage> image =
        original ? content_.FindImage(Encoded(*original)) : std::nullopt;
    if (!image) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    // The reply is read after this method returns, so the buffer belongs to the job and goes with
    // it. The data is set before opening because an open QBuffer refuses setData().
    auto* buffer = new QBuffer(job);
    buffer->setData(QByteArray::fromStdString(image->content));
    buffer->open(QIODevice::ReadOnly);
    const QByteArray type = image->content_type.empty()
                                ? QByteArray("application/octet-stream")
                                : QByteArray::fromStdString(image->content_type);
    job->reply(type, buffer);
  }

 private:
  const StoredContent& content_;
};

// Marks a profile with what it serves, for the page views made on it.
class StoredContentBinding : public QObject {
 public:
  StoredContentBinding(const StoredContent& content, QObject* parent)
      : QObject(parent), content(content) {
    // StoredContentOf() searches for this name, so the two strings must stay equal.
    setObjectName(QStringLiteral("vorlane-stored-content"));
  }
  const StoredContent& content;
};

}  // namespace

void RegisterStoredContentScheme() {
  QWebEngineUrlScheme scheme(kStoredContentScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}

// The original is escaped as a whole to stay one query item: "a=1&b=2" inside it becomes
// "a%3D1%26b%3D2", whose "&" can't end the item.
QUrl StoredContentUrl(const QUrl& original) {
  QUrl url;
  url.setScheme(kStoredContentScheme);
  url.setPath(QStringLiteral("/image"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("u"),
                     QString::fromLatin1(QUrl::toPercentEncoding(
                         QString::fromLatin1(original.toEncoded(QUrl::FullyEncoded)))));
  url.setQuery(query);
  return url;
}

std::optional<QUrl> OriginalOfStoredContentUrl(const QUrl& url) {
  if (url.scheme() != QLatin1String(kStoredContentScheme)) return std::nullopt;
  // Taken still encoded, so that the decoding below removes just the layer added when packing:
  // "%2520" becomes "%20", which the original needs as an escape.
  const QString value = QUrlQuery(url).queryItemValue(QStringLiteral("u"), QUrl::FullyEncoded);
  if (value.isEmpty()) return std::nullopt;
  const QUrl original =
      QUrl::fromEncoded(QUrl::fromPercentEncoding(value.toLatin1()).toLatin1(), QUrl::StrictMode);
  if (!original.isValid() || !IsWebAddress(original)) return std::nullopt;
  return original;
}

// The profile's setters take no ownership; the parent argument ties the three objects to the
// profile's life.
void InstallStoredContent(QWebEngineProfile* profile, const StoredContent& content) {
  profile->installUrlSchemeHandler(kStoredContentScheme,
                                   new StoredContentHandler(content, profile));
  profile->setUrlRequestInterceptor(new StoredImageInterceptor(content, profile));
  new StoredContentBinding(content, profile);
}

const StoredContent* StoredContentOf(QWebEngineProfile* profile) {
  if (!profile) return nullptr;
  const auto* binding = profile->findChild<StoredContentBinding*>(
      QStringLiteral("vorlane-stored-content"), Qt::FindDirectChildrenOnly);
  return binding ? &binding->content : nullptr;
}

bool FitsDataAddress(const QByteArray& content, const QByteArray& media_type) {
  // 5 is for "data:" and 1 for the comma. With "text/html" and the content "a b", escaped to
  // "a%20b", that is 5 + 9 + 1 + 5 = 20.
  const qsizetype size = 5 + media_type.size() + 1 + content.toPercentEncoding().size();
  return size <= kMaxDataAddressBytes;
}

}  // namespace platform
