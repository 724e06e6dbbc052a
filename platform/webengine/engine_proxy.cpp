#include "platform/webengine/engine_proxy.h"

#include <QEventLoop>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace platform {
namespace {

// Nothing listens there, and the engine does not refuse the port as unsafe.
constexpr const char* kPrimingAddress = "http://127.0.0.1:2/";
constexpr int kPrimingWaitMs = 3000;

}  // namespace

WebEngineProxy::WebEngineProxy(QWebEngineProfile* profile)
    : profile_(profile ? profile : QWebEngineProfile::defaultProfile()),
      before_(QNetworkProxy::applicationProxy()) {}

WebEngineProxy::~WebEngineProxy() = default;

void WebEngineProxy::Use(const std::string& host, int port) {
  Change(QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromStdString(host),
                       static_cast<quint16>(port)));
}

void WebEngineProxy::UseNone() { Change(before_); }

void WebEngineProxy::Change(const QNetworkProxy& proxy) {
  if (QNetworkProxy::applicationProxy() == proxy) return;
  QNetworkProxy::setApplicationProxy(proxy);
  if (!primer_) primer_ = std::make_unique<QWebEnginePage>(profile_);
  QPointer<QWebEnginePage> primer(primer_.get());
  QEventLoop wait;
  QObject::connect(primer, &QWebEnginePage::loadFinished, &wait, &QEventLoop::quit);
  QTimer::singleShot(kPrimingWaitMs, &wait, &QEventLoop::quit);
  primer->load(QUrl(QString::fromLatin1(kPrimingAddress)));
  wait.exec();
  if (primer) QObject::disconnect(primer, nullptr, &wait, nullptr);
}

}  // namespace platform
