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

// Non-ASCII characters and blanks come out percent-encoded, so "a b" in a path gives "a%20b".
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
  s.charset = Cp932FromQString(o.value("charset").toString());
  s.body_html = Cp932FromQString(o.value("bodyHtml").toString());
  s.scroll_top = o.value("scrollTop").toInt();
  return s;
}

}  // namespace

QString Snapshot() {
  return QStringLiteral(R"JS(
(function () {
  // The body's markup with attribute values as the page meant them: the serialiser writes an
  // "&" of a value as "&amp;", which would make an address with a query unreadable as one.
  // Values are protected in an inert copy (nothing in it loads or runs), and so is the text of
  // noscript elements, which the live page writes as it stands but an inert copy would escape.
  var MARKS = ['\uE000', '\uE001', '\uE002', '\uE003'], CHARS = ['&', '<', '>', '\u00a0'];
  function protect(text, n) {
    for (var i = 0; i < n; i++) text = text.split(CHARS[i]).join(MARKS[i]);
    return text;
  }
  function bodyMarkup(body) {
    var html = body.innerHTML;
    if (html.indexOf('&amp;') < 0) return html;
    for (var m = 0; m < MARKS.length; m++) if (html.indexOf(MARKS[m]) >= 0) return html;
    var copy = document.implementation.createHTMLDocument('').importNode(body, true);
    var all = copy.getElementsByTagName('*');
    for (var i = 0; i < all.length; i++) {
      var e = all[i];
      for (var j = 0; j < e.attributes.length; j++) {
        var a = e.attributes[j];
        if (a.value.indexOf('&') >= 0) a.value = protect(a.value, 1);
      }
      if (e.localName !== 'noscript') continue;
      for (var c = e.firstChild; c; c = c.nextSibling)
        if (c.nodeType === 3) c.data = protect(c.data, CHARS.length);
    }
    html = copy.innerHTML;
    for (var k = 0; k < MARKS.length; k++) html = html.split(MARKS[k]).join(CHARS[k]);
    return html;
  }
  function read(d, depth) {
    var r = {
      hasBody: !!d.body, url: d.URL, title: d.title, anchors: [], images: [], frames: [],
      lastModified: d.lastModified, compatMode: d.compatMode, charset: d.characterSet,
      bodyHtml: d.body ? bodyMarkup(d.body) : '', scrollTop: 0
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
  // The empty string of a failed script ends here too. The default snapshot has `has_document`
  // false, which tells it from a document that was read but has no body.
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return {};
  return ReadDocument(doc.object(), 0);
}

// The result is the bare markup string, not JSON, so it needs no parser.
QString BodyHtml() { return QStringLiteral("document.body ? document.body.innerHTML : ''"); }

QString SetBodyHtml(const QString& html) {
  // A JSON array of one string is a safe script literal for any markup.
  const QString literal =
      QString::fromUtf8(QJsonDocument(QJsonArray{html}).toJson(QJsonDocument::Compact));
  // The literal is joined with + instead of being put in by arg(), so percent signs in the markup
  // need no care. The script receives the array as `h` and takes its one entry, so markup holding
  // a"b travels as ["a\"b"].
  return QStringLiteral("(function (h) { if (document.body) document.body.innerHTML = h[0]; })(") +
         literal + QStringLiteral(");");
}

// The double negation makes the result a plain boolean instead of an element, which could not be
// handed back as a value.
QString HasBody() { return QStringLiteral("!!(document && document.body)"); }

QString ScrollTo(int x, int y) { return QStringLiteral("window.scrollTo(%1, %2);").arg(x).arg(y); }

QString SetBodyZoom(int percent) {
  // A zoom of our own is marked on the body, so that clearing it leaves the page's own alone.
  if (percent <= 0) {
    // The mark is a property of the body element, so a newly loaded document starts without it and
    // this does nothing there.
    return QStringLiteral(
        "if (document.body && document.body.__vrnkZoom) {"
        " document.body.style.zoom = ''; document.body.__vrnkZoom = false; }");
  }
  // Only the %1 is replaced and the percent sign after it stays, so 20 gives the CSS value '20%'.
  return QStringLiteral(
             "if (document.body) { document.body.style.zoom = '%1%';"
             " document.body.__vrnkZoom = true; }")
      .arg(percent);
}

namespace {

// The script's name of each step kind.
QString KindName(TextRangeStep::Kind kind) {
  using K = TextRangeStep::Kind;
  // These words must match the `s.kind` comparisons in kLibrary. A word without a branch there
  // raises no error: the step does nothing and is still counted as done. A new kind therefore
  // needs a case here and a branch in the script.
  switch (kind) {
    case K::kReadFacts:
      return "facts";
    case K::kFocusFrame:
      return "focusFrame";
    case K::kFromSelection:
      return "fromSelection";
    case K::kMoveStartOneCharacter:
      return "moveStart";
    case K::kExtendToEnd:
      return "extendToEnd";
    case K::kFind:
      return "find";
    case K::kSelect:
      return "select";
    case K::kReadMarkup:
      return "markup";
    case K::kPasteAround:
      return "pasteAround";
    case K::kMeasure:
      return "measure";
    case K::kSetScrollTop:
      return "setScrollTop";
  }
  return {};
}

// The operations. A range's document is its start container's; the page's own scroll position
// is that of its scrolling element (the body in quirks mode, the root element in standards
// mode). The search walks text nodes from the range's start and keeps only the tail of the
// text that can still begin a hit, so a search costs the distance to the next hit, not the
// size of the page.
constexpr const char* kLibrary = R"JS(
(function (slot, steps) {
  var store = window.__vrnkRanges || (window.__vrnkRanges = {});
  var out = { done: 0, failed: false, find: 'none', facts: null, markup: '', offsetTop: 0,
              scrollTop: 0, viewHeight: 0 };
  var SKIP = { SCRIPT: 1, STYLE: 1, NOSCRIPT: 1, TEMPLATE: 1, TEXTAREA: 1, SELECT: 1,
               TITLE: 1, HEAD: 1 };
  function scroller() {
    return document.scrollingElement || document.documentElement || document.body;
  }
  function frameWindow(n) {
    var w = window.frames[n];
    if (!w) throw new Error('no frame');
    return w;
  }
  function docOf(n) {
    var d = n < 0 ? document : frameWindow(n).document;
    if (!d) throw new Error('no document');
    return d;
  }
  function rootOf(d) { return d.body || d.documentElement; }
  function docOfRange(r) {
    var c = r.startContainer;
    return c.nodeType === 9 ? c : c.ownerDocument;
  }
  function range() {
    var r = store[slot];
    if (!r) throw new Error('no range');
    return r;
  }
  function accept(n) {
    if (n.nodeType === 1) return SKIP[n.nodeName] ? NodeFilter.FILTER_REJECT
                                                  : NodeFilter.FILTER_SKIP;
    var p = n.parentNode;
    return p && p.nodeType === 1 && SKIP[p.nodeName] ? NodeFilter.FILTER_REJECT
                                                      : NodeFilter.FILTER_ACCEPT;
  }
  // The text nodes from a boundary point on: {walker, node, offset}, node null at the end.
  function walkFrom(d, node, offset) {
    var root = rootOf(d);
    var w = d.createTreeWalker(root, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT,
                               { acceptNode: accept });
    if (node.nodeType === 3) {
      w.currentNode = node;
      if (accept(node) === NodeFilter.FILTER_ACCEPT) return { walker: w, node: node, offset: offset };
      return { walker: w, node: w.nextNode(), offset: 0 };
    }
    var start;
    if (offset < node.childNodes.length) {
      start = node.childNodes[offset];
      w.currentNode = start;
      if (start.nodeType === 3 && accept(start) === NodeFilter.FILTER_ACCEPT)
        return { walker: w, node: start, offset: 0 };
    } else {
      start = node;
      while (start.lastChild) start = start.lastChild;
      w.currentNode = start;
    }
    return { walker: w, node: w.nextNode(), offset: 0 };
  }
  function isBlank(c) {
    return c === ' ' || c === '\n' || c === '\t' || c === '\r' || c === '\f' || c === '\u00a0' ||
        c === '\u3000';
  }
  function normalise(text) {
    var s = '', blank = false;
    for (var i = 0; i < text.length; i++) {
      var c = text.charAt(i);
      if (isBlank(c)) { if (blank) continue; blank = true; s += ' '; continue; }
      blank = false;
      var l = c.toLowerCase();
      s += l.length === 1 ? l : c;
    }
    return s;
  }
  function find(r, word) {
    var needle = normalise(word);
    var d = docOfRange(r);
    var at = walkFrom(d, r.startContainer, r.startOffset);
    var buf = '', nodes = [], offs = [], blank = false, any = false;
    var keep = Math.max(needle.length - 1, 0);
    function hitInBuffer() {
      var hit = needle ? buf.indexOf(needle) : -1;
      if (hit >= 0) {
        var last = hit + needle.length - 1;
        r.setStart(nodes[hit], offs[hit]);
        r.setEnd(nodes[last], offs[last] + 1);
        return true;
      }
      if (buf.length > keep) {
        var cut = buf.length - keep;
        buf = buf.slice(cut);
        nodes = nodes.slice(cut);
        offs = offs.slice(cut);
      }
      return false;
    }
    for (var n = at.node, first = at.offset; n; n = at.walker.nextNode(), first = 0) {
      if (n.nodeType !== 3) continue;
      if (n !== r.endContainer && r.comparePoint(n, 0) > 0) break;
      var data = n.data, limit = n === r.endContainer ? Math.min(r.endOffset, data.length)
                                                      : data.length;
      for (var i = first; i < limit; i++) {
        var c = data.charAt(i);
        if (isBlank(c)) {
          if (blank) continue;
          blank = true;
          c = ' ';
        } else {
          blank = false;
          var l = c.toLowerCase();
          if (l.length === 1) c = l;
        }
        any = true;
        buf += c;
        nodes.push(n);
        offs.push(i);
        if (buf.length >= 8192 && hitInBuffer()) return 'found';
      }
      if (hitInBuffer()) return 'found';
    }
    return any ? 'missing' : 'empty';
  }
  function moveStart(r) {
    if (r.collapsed) return;
    var at = walkFrom(docOfRange(r), r.startContainer, r.startOffset);
    for (var n = at.node, first = at.offset; n; n = at.walker.nextNode(), first = 0) {
      if (n.nodeType === 3 && first < n.data.length) { r.setStart(n, first + 1); return; }
    }
  }
  function markupOf(r) {
    var div = docOfRange(r).createElement('div');
    div.appendChild(r.cloneContents());
    return div.innerHTML;
  }
  function pasteAround(r, before, after) {
    var d = docOfRange(r);
    // Parsed in a template, scripts of the pasted markup never run.
    var t = d.createElement('template');
    t.innerHTML = before + markupOf(r) + after;
    var frag = d.importNode(t.content, true);
    var last = frag.lastChild;
    r.deleteContents();
    if (!last) return;
    r.insertNode(frag);
    r.setStartAfter(last);
    r.collapse(true);
  }
  function facts() {
    var f = { compat: '', spans: -1, iframes: -1, frames: -1 };
    try { f.compat = String(document.compatMode); } catch (e) {}
    try { f.spans = document.getElementsByTagName('SPAN').length; } catch (e) {}
    try { f.iframes = document.getElementsByTagName('IFRAME').length; } catch (e) {}
    try { f.frames = window.frames.length; } catch (e) {}
    return f;
  }
  for (var k = 0; k < steps.length; k++) {
    var s = steps[k];
    try {
      if (s.kind === 'facts') {
        out.facts = facts();
      } else if (s.kind === 'focusFrame') {
        frameWindow(s.number).focus();
      } else if (s.kind === 'fromSelection') {
        var d = docOf(s.number), w = d.defaultView;
        if (s.number >= 0) w.focus();
        var sel = w.getSelection ? w.getSelection() : null;
        if (!sel) {
          range();
        } else if (sel.rangeCount > 0) {
          store[slot] = sel.getRangeAt(0).cloneRange();
        } else {
          var c = d.createRange();
          c.setStart(rootOf(d), 0);
          c.collapse(true);
          store[slot] = c;
        }
      } else if (s.kind === 'moveStart') {
        moveStart(range());
      } else if (s.kind === 'extendToEnd') {
        var r = range(), root = rootOf(docOfRange(r));
        r.setEnd(root, root.childNodes.length);
      } else if (s.kind === 'find') {
        out.find = find(range(), s.text);
        if (out.find !== 'found') break;
      } else if (s.kind === 'select') {
        var rs = range(), ws = docOfRange(rs).defaultView.getSelection();
        ws.removeAllRanges();
        ws.addRange(rs.cloneRange());
      } else if (s.kind === 'markup') {
        out.markup = markupOf(range());
      } else if (s.kind === 'pasteAround') {
        pasteAround(range(), s.text, s.after);
      } else if (s.kind === 'measure') {
        var rm = range(), rects = rm.getClientRects();
        var box = rects.length ? rects[0] : rm.getBoundingClientRect();
        out.offsetTop = Math.round(box.top);
        out.scrollTop = Math.round(scroller().scrollTop);
        out.viewHeight = window.innerHeight;
      } else if (s.kind === 'setScrollTop') {
        scroller().scrollTop = s.number;
      }
    } catch (e) {
      out.failed = true;
      break;
    }
    out.done++;
  }
  return JSON.stringify(out);
})
)JS";

// The search lower-cases the text, makes each run of blanks one, and notes the node and offset of
// every character it keeps. For "foo bar" in "Foo  Bar" (two blanks) the offsets are 0, 1, 2, 3,
// 5, 6, 7, and the range becomes 0 to 8. Between text nodes the last 6 characters, the word's
// length less one, are carried over, so a hit may span nodes. "empty" means the range held no
// searchable character at all; a blank counts as one. The script's initial "none" falls through to
// kNotRun.
FindOutcome OutcomeOf(const QString& text) {
  if (text == QLatin1String("found")) return FindOutcome::kFound;
  if (text == QLatin1String("missing")) return FindOutcome::kNotFound;
  if (text == QLatin1String("empty")) return FindOutcome::kEmpty;
  return FindOutcome::kNotRun;
}

}  // namespace

// A slot is first filled by kFromSelection with a clone, so later changes of the selection do not
// replace it. Until then a step that works on the range throws in the script, and the batch ends
// as failed. kPasteAround leaves an empty range behind the pasted nodes: a further kFind needs a
// kExtendToEnd before it, or it reports kEmpty.
QString TextRange(int slot, const std::vector<TextRangeStep>& steps) {
  QJsonArray list;
  for (const TextRangeStep& step : steps) {
    // Every step carries all four fields, and the script reads those its kind uses. The texts
    // become Unicode here because the script compares them with the page's own strings.
    list.append(QJsonObject{{"kind", KindName(step.kind)},
                            {"number", step.number},
                            {"text", QStringFromCp932(step.text)},
                            {"after", QStringFromCp932(step.after)}});
  }
  const QString arguments = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
  // kLibrary ends as a function in parentheses, and this adds its call, such as (2, [...]) for
  // slot 2. The steps are filled in last, so a "%1" or "%2" inside a searched text is not taken
  // for a placeholder.
  return QString::fromUtf8(kLibrary) + QStringLiteral("(%1, %2)").arg(slot).arg(arguments);
}

TextRangeResult ParseTextRange(const QString& json) {
  TextRangeResult result;
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
  // No usable reply counts as a failed batch with no step done.
  if (error.error != QJsonParseError::NoError || !doc.isObject()) {
    result.failed = true;
    return result;
  }
  const QJsonObject o = doc.object();
  // The step that ended the batch is not counted. With kFromSelection, kExtendToEnd and a kFind
  // that misses, `done` is 2, `failed` is false and `find` is "missing".
  result.steps_done = o.value("done").toInt();
  result.failed = o.value("failed").toBool();
  result.find = OutcomeOf(o.value("find").toString());
  // `facts` is null unless a kReadFacts step ran; the counts then keep their default of -1.
  if (o.value("facts").isObject()) {
    const QJsonObject f = o.value("facts").toObject();
    result.facts.compat_mode = Cp932FromQString(f.value("compat").toString());
    result.facts.spans = f.value("spans").toInt(-1);
    result.facts.iframes = f.value("iframes").toInt(-1);
    result.facts.frames = f.value("frames").toInt(-1);
  }
  result.markup = Cp932FromQString(o.value("markup").toString());
  result.offset_top = o.value("offsetTop").toInt();
  result.scroll_top = o.value("scrollTop").toInt();
  result.view_height = o.value("viewHeight").toInt();
  return result;
}

// A `decodedBodySize` of 0 is treated like a missing navigation entry, and both lead to the
// markup's length.
QString Properties() {
  // The size is what the page's body decoded to, else the length of its markup.
  return QStringLiteral(R"JS(
(function () {
  var n = performance.getEntriesByType ? performance.getEntriesByType('navigation')[0] : null;
  var size = n && n.decodedBodySize ? n.decodedBodySize
                                    : document.documentElement.outerHTML.length;
  return JSON.stringify({ title: document.title, url: document.URL,
                          lastModified: document.lastModified,
                          charset: document.characterSet, size: size });
})()
)JS");
}

PageProperties ParseProperties(const QString& json) {
  // Unreadable JSON gives an empty object, so the texts come out empty and the size -1, without a
  // separate error path.
  const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
  PageProperties p;
  p.title = o.value("title").toString();
  p.url = o.value("url").toString();
  p.last_modified = o.value("lastModified").toString();
  p.code_set = o.value("charset").toString();
  // Read as a double because toInt() falls back to its default beyond the range of int, which
  // would lose a size such as 3000000000.
  p.size = static_cast<qint64>(o.value("size").toDouble(-1));
  return p;
}

QString MisreadPage() {
  // The fetch waits for its answer so that the result comes back as this script's value; the
  // engine most often has the page in its cache. Read as x-user-defined, every byte comes as one
  // character, below 0x80 as itself and above as U+F780 to U+F7FF.
  return QStringLiteral(R"JS(
(function () {
  var type = document.contentType || '';
  if (/[\/+]xml$/i.test(type)) {
    var xhtml = 'http://www.w3.org/1999/xhtml';
    if (!document.getElementsByTagNameNS(xhtml, 'parsererror').length) return '';
  } else if (type === 'text/html' || type === 'text/plain') {
    var read = ['UTF-8', 'Shift_JIS', 'EUC-JP', 'ISO-2022-JP'];
    if (read.indexOf(document.characterSet) >= 0) return '';
    var root = document.documentElement;
    if (!root || !/[^\u0000-\u007f]/.test(root.textContent || '')) return '';
  } else {
    return '';
  }
  try {
    var request = new XMLHttpRequest();
    request.open('GET', document.URL, false);
    request.overrideMimeType('text/plain; charset=x-user-defined');
    request.send();
    if (request.status !== 200) return '';
    return JSON.stringify([request.getResponseHeader('Content-Type') || '',
                           request.responseText]);
  } catch (x) {
    return '';
  }
})()
)JS");
}

std::optional<FetchedPage> ParseMisreadPage(const QString& json) {
  const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
  const QJsonArray parts = doc.array();
  if (!doc.isArray() || parts.size() != 2 || !parts.at(1).isString()) return std::nullopt;
  FetchedPage page;
  page.content_type = parts.at(0).toString().toStdString();
  const QString characters = parts.at(1).toString();
  page.bytes.reserve(static_cast<std::size_t>(characters.size()));
  for (const QChar c : characters) page.bytes += static_cast<char>(c.unicode() & 0xFF);
  return page;
}

// The mode belongs to the document, so a page loaded later starts with it off and needs the script
// again.
QString SetDesignMode(bool on) {
  return on ? QStringLiteral("document.designMode = 'on';")
            : QStringLiteral("document.designMode = 'off';");
}

}  // namespace platform::page_scripts
