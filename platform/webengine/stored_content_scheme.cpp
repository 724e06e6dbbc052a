#include "platform/webengine/stored_content_scheme.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "platform/webengine/web_address.h"

namespace platform {

namespace {

// Counts the whole escaped address, not the raw content: a byte that needs escaping takes three
// characters, so 700,000 such bytes make 2,100,000 and no longer fit into 2,097,152.
constexpr int kMaxDataAddressBytes = 2 * 1024 * 1024;

std::string Encoded(const QUrl& url) { return url.toEncoded(QUrl::FullyEncoded).toStdString(); }

std::string OriginOf(const QUrl& url) {
  return url.isValid() ? Encoded(url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery |
                                              QUrl::RemoveFragment | QUrl::RemoveUserInfo))
                       : std::string();
}

// The one-time tickets that let the scheme answer: the interceptor issues one with each
// redirect it makes, for the image and the origin that asked for it, and the handler answers
// only a request that brings a ticket it has not used, for that image, from that origin. A
// page's own request of the scheme brings none and fails as for an image never kept. Any
// thread (the engine calls both sides on its UI thread).
class ImageTickets {
 public:
  QString Issue(const std::string& image, const std::string& origin) {
    const quint64 words[2] = {QRandomGenerator::system()->generate64(),
                              QRandomGenerator::system()->generate64()};
    const QString ticket =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
    std::lock_guard lock(mutex_);
    // Tickets the engine never brought back (a load cancelled) are dropped, oldest first.
    if (order_.size() >= kMaxOpen) {
      open_.erase(order_.front());
      order_.pop_front();
    }
    open_[ticket] = {image, origin};
    order_.push_back(ticket);
    return ticket;
  }
  // Whether `ticket` was issued for `image` and `origin`; a ticket is good once.
  bool Redeem(const QString& ticket, const std::string& image, const std::string& origin) {
    std::lock_guard lock(mutex_);
    const auto it = open_.find(ticket);
    if (it == open_.end()) return false;
    const bool good = it->second.image == image && it->second.origin == origin;
    open_.erase(it);
    return good;
  }

 private:
  static constexpr std::size_t kMaxOpen = 4096;
  struct Issued {
    std::string image;
    std::string origin;
  };
  std::mutex mutex_;
  std::map<QString, Issued> open_;
  std::deque<QString> order_;
};

QString TicketOf(const QUrl& url) {
  return QUrlQuery(url).queryItemValue(QStringLiteral("t"), QUrl::FullyEncoded);
}

// Redirects the requests for kept images to the scheme, when the content serves them to the
// page and origin that ask.
class StoredImageInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  StoredImageInterceptor(const StoredContent& content, std::shared_ptr<ImageTickets> tickets,
                         QObject* parent)
      : QWebEngineUrlRequestInterceptor(parent), content_(content), tickets_(std::move(tickets)) {}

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
    const std::string image = Encoded(info.requestUrl());
    const std::string origin = OriginOf(info.initiator());
    if (content_.ServesImage(image, Encoded(info.firstPartyUrl()), origin)) {
      QUrl target = StoredContentUrl(info.requestUrl());
      QUrlQuery query(target);
      query.addQueryItem(QStringLiteral("t"), tickets_->Issue(image, origin));
      target.setQuery(query);
      info.redirect(target);
    }
  }

 private:
  const StoredContent& content_;
  std::shared_ptr<ImageTickets> tickets_;
};

// Answers the scheme's requests with the kept bytes.
class StoredContentHandler : public QWebEngineUrlSchemeHandler {
 public:
  StoredContentHandler(const StoredContent& content, std::shared_ptr<ImageTickets> tickets,
                       QObject* parent)
      : QWebEngineUrlSchemeHandler(parent), content_(content), tickets_(std::move(tickets)) {}

  void requestStarted(QWebEngineUrlRequestJob* job) override {
    const std::optional<QUrl> original = OriginalOfStoredContentUrl(job->requestUrl());
    const bool admitted = original && job->requestMethod() == "GET" &&
                          tickets_->Redeem(TicketOf(job->requestUrl()), Encoded(*original),
                                           OriginOf(job->initiator()));
    const std::optional<StoredImage> image =
        admitted ? content_.FindImage(Encoded(*original)) : std::nullopt;
    if (!image) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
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
  std::shared_ptr<ImageTickets> tickets_;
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

void InstallStoredContent(QWebEngineProfile* profile, const StoredContent& content) {
  auto tickets = std::make_shared<ImageTickets>();
  profile->installUrlSchemeHandler(kStoredContentScheme,
                                   new StoredContentHandler(content, tickets, profile));
  profile->setUrlRequestInterceptor(new StoredImageInterceptor(content, tickets, profile));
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
