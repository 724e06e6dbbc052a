#include "platform/webengine/page_scripts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "platform/qt/qt_text.h"

namespace platform::page_scripts {

namespace {

// Frames are read to this depth; deeper frames are listed without their documents.
constexpr int kMaxFrameDepth = 4;

std::string EncodedUrl(const QString& text) {
  if (text.isEmpty()) return {};
  return QUrl(text).toEncoded(QUrl::FullyEncoded).toStdString();
}

DocumentSnapshot ReadDocument(const QJsonObject& o, int depth) {
  DocumentSnapshot s;
  s.has_document = true;
  s.has_body = o.value("hasBody").toBool();
  s.url = EncodedUrl(o.value("url").toString());
  s.title = Cp932FromQString(o.value("title").toString());
  for (const QJsonValue& a : o.value("anchors").toArray()) {
    const QJsonArray pair = a.toArray();
    s.anchors.push_back(
        {EncodedUrl(pair.at(0).toString()), Cp932FromQString(pair.at(1).toString())});
  }
  for (const QJsonValue& i : o.value("images").toArray())
    s.images.push_back(EncodedUrl(i.toString()));
  for (const QJsonValue& f : o.value("frames").toArray()) {
    const QJsonObject fo = f.toObject();
    FrameSnapshot frame;
    frame.url = EncodedUrl(fo.value("url").toString());
    if (fo.value("doc").isObject() && depth < kMaxFrameDepth) {
      frame.readable = true;
      frame.document.push_back(ReadDocument(fo.value("doc").toObject(), depth + 1));
    }
    s.frames.push_back(std::move(frame));
  }
  s.last_modified = Cp932FromQString(o.value("lastModified").toString());
  s.compat_mode = Cp932FromQString(o.value("compatMode").toString());
  s.body_html = Cp932FromQString(o.value("bodyHtml").toString());
  s.scroll_top = o.value("scrollTop").toInt();
  return s;
}

}  // namespace

QString Snapshot() {
  return QStringLiteral(R"JS(
(function () {
  function read(d, depth) {
    var r = {
      hasBody: !!d.body, url: d.URL, title: d.title, anchors: [], images: [], frames: [],
      lastModified: d.lastModified, compatMode: d.compatMode,
      bodyHtml: d.body ? d.body.innerHTML : '', scrollTop: 0
    };
    var se = d.scrollingElement || d.documentElement || d.body;
    r.scrollTop = se ? Math.round(se.scrollTop) : 0;
    var as = d.getElementsByTagName('a');
    for (var i = 0; i < as.length; i++) {
      var a = as[i];
      r.anchors.push([a.hasAttribute('href') ? String(a.href) : '', a.innerText || '']);
    }
    var im = d.images;
    for (var j = 0; j < im.length; j++) r.images.push(String(im[j].src || ''));
    var fs = d.querySelectorAll('frame, iframe');
    for (var k = 0; k < fs.length; k++) {
      var f = fs[k], e = { url: String(f.src || ''), doc: null };
      try {
        var cd = f.contentDocument;
        if (cd && depth < %1) { e.url = cd.URL; e.doc = read(cd, depth + 1); }
      } catch (x) { e.doc = null; }
      r.frames.push(e);
    }
    return r;
  }
  try { return JSON.stringify(read(document, 0)); } catch (x) { return ''; }
})()
)JS")
      .arg(kMaxFrameDepth);
}

DocumentSnapshot ParseSnapshot(const QString& json) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return {};
  return ReadDocument(doc.object(), 0);
}

QString BodyHtml() { return QStringLiteral("document.body ? document.body.innerHTML : ''"); }

QString SetBodyHtml(const QString& html) {
  // A JSON array of one string is a safe script literal for any markup.
  const QString literal =
      QString::fromUtf8(QJsonDocument(QJsonArray{html}).toJson(QJsonDocument::Compact));
  return QStringLiteral("(function (h) { if (document.body) document.body.innerHTML = h[0]; })(") +
         literal + QStringLiteral(");");
}

QString HasBody() { return QStringLiteral("!!(document && document.body)"); }

QString ScrollTo(int x, int y) { return QStringLiteral("window.scrollTo(%1, %2);").arg(x).arg(y); }

QString SetBodyZoom(int percent) {
  return QStringLiteral("if (document.body) document.body.style.zoom = '%1%';").arg(percent);
}

}  // namespace platform::page_scripts
