/*
 * Drives one engine page for the application: addresses from the lists become loads, and the
 * engine's signals become observer events. A navigation passes from Navigate to
 * EnginePage::acceptNavigationRequest, which resets the per-navigation state through
 * PageNavigationRequested; OnLoadStarted, OnUrlChanged and OnLoadFinished then report its progress
 * from that state. Content the view supplies itself, a kept page or one shown again in another
 * code set, goes through ShowContent and is recognised afterwards by a hash of its bytes. Steps
 * through the history are steered past misread loads. Observer events go through Tell, and a false
 * from it means the view is gone, so the caller must return without touching a member. Pop-ups let
 * through get windows that live apart from the view.
 */
#include "platform/webengine/web_engine_view.h"

#include <QAction>
#include <QNetworkCookie>
#include <QWebEngineCertificateError>
#include <QWebEngineCookieStore>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>
#include <utility>

#include "common/undeclared_code_set.h"
#include "platform/qt/qt_text.h"
#include "platform/webengine/page_scripts.h"
#include "platform/webengine/stored_content_scheme.h"
#include "platform/webengine/web_address.h"

namespace platform {

namespace {

// An empty URL gives an empty string, which ReportNavigateComplete takes to mean that there is no
// address to report yet.
std::string Encoded(const QUrl& url) {
  if (url.isEmpty()) return {};
  return url.toEncoded(QUrl::FullyEncoded).toStdString();
}

bool IsDataAddress(const QUrl& url) { return url.scheme() == QLatin1String("data"); }

// The bytes a data address holds (after its first ","), percent-decoded.
QByteArray DataAddressContent(const QUrl& url) {
  const QByteArray encoded = url.toEncoded(QUrl::FullyEncoded);
  // The first comma ends the media type; later ones belong to the content. In
  // "data:text/html,a%2Cb" it stands at index 14, and the rest, "a%2Cb", decodes to "a,b". Without
  // a comma the result is empty.
  const qsizetype comma = encoded.indexOf(',');
  if (comma < 0) return {};
  return QByteArray::fromPercentEncoding(encoded.mid(comma + 1));
}

// The key of shown_pages_. ShowContent hashes the bytes it hands to the engine and ShownPageOf
// hashes the bytes decoded from the data address, so both must go through this function for a
// shown page to be found again.
std::size_t ContentHash(const QByteArray& content) {
  return std::hash<std::string_view>{}(std::string_view(content.constData(), content.size()));
}

// Turns an address as the lists hold it into a URL: a scheme-qualified address as it stands,
// an absolute local path as a file URL, anything else as the engine reads typed input.
QUrl ToQUrl(const std::string& address) {
  const QString text = QStringFromCp932(address).trimmed();
  const QUrl direct(text, QUrl::TolerantMode);
  // These forms must not reach fromUserInput, which guesses at what was typed. "javascript:" is
  // among them so that Navigate sees the scheme as written and can refuse it.
  if (text.contains("://") || text.startsWith("about:", Qt::CaseInsensitive) ||
      text.startsWith("data:", Qt::CaseInsensitive) ||
      text.startsWith("javascript:", Qt::CaseInsensitive)) {
    return direct;
  }
  if (text.startsWith('/')) return QUrl::fromLocalFile(text);
  return QUrl::fromUserInput(text);
}

// Whether the engine shows the scheme itself. Any other would go to the desktop's opener,
// which only the program's own rule may do (an address handed to another program).
bool EngineShowsScheme(const QUrl& url) {
  // Both page classes ask this before any navigation, so a scheme missing here is refused in the
  // view and in pop-ups alike. The stored content's scheme is listed because the engine serves it
  // itself, through an installed handler.
  static const QStringList kShown = {
      "http", "https", "file",        "data",         "about",
      "blob", "qrc",   "view-source", "chrome-error", QLatin1String(kStoredContentScheme)};
  return kShown.contains(url.scheme().toLower());
}

// Declared ahead because NewSeparateWindow connects a handler that calls it, while it calls
// NewSeparateWindow in turn.
void OpenInSeparateWindow(QWebEngineNewWindowRequest& request, QWebEngineProfile* profile,
                          FailureLog* log);

// The page of a separate window: it hands no address to another program (there is nobody to
// ask there).
class SeparateWindowPage : public QWebEnginePage {
 public:
  SeparateWindowPage(QWebEngineProfile* profile, FailureLog* log, QObject* parent)
      : QWebEnginePage(profile, parent), log_(log) {}

 protected:
  // Returning false makes the engine drop the navigation, so the failure log holds the only trace
  // of it.
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    if (EngineShowsScheme(url)) return true;
    WriteFailure(log_, "page view",
                 "a pop-up's address of another program is not opened: " + Encoded(url));
    return false;
  }

 private:
  FailureLog* log_;
};

// A browser window of its own, outside the application's windows, for pop-ups let through.
QWebEnginePage* NewSeparateWindow(QWebEngineProfile* profile, FailureLog* log) {
  auto* window = new QWebEngineView();
  // The window has no parent and nobody keeps a pointer to it: closing it deletes it, and the page
  // goes too as its child.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setAttribute(Qt::WA_QuitOnClose, false);  // the program ends with its own windows
  auto* page = new SeparateWindowPage(profile, log, window);
  // A pop-up opened from a pop-up takes the same way and gets a window of its own. The handler
  // holds plain pointers to the profile and the log, so both must outlive every such window.
  QObject::connect(
      page, &QWebEnginePage::newWindowRequested, page,
      [profile, log](QWebEngineNewWindowRequest& r) { OpenInSeparateWindow(r, profile, log); });
  QObject::connect(page, &QWebEnginePage::windowCloseRequested, window, &QWidget::close);
  QObject::connect(page, &QWebEnginePage::titleChanged, window, &QWidget::setWindowTitle);
  window->setPage(page);
  window->resize(800, 600);
  window->show();
  return page;
}

void OpenInSeparateWindow(QWebEngineNewWindowRequest& request, QWebEngineProfile* profile,
                          FailureLog* log) {
  // The engine loads the request into the new page itself, so no address is loaded here.
  // OpenSeparateBrowserWindow has no request to hand over and loads its address explicitly.
  request.openIn(NewSeparateWindow(profile, log));
}

}  // namespace

void OpenSeparateBrowserWindow(const QUrl& url, QWebEngineProfile* profile, FailureLog* log) {
  NewSeparateWindow(profile ? profile : QWebEngineProfile::defaultProfile(), log)->load(url);
}

// The engine page: reports navigation requests and keeps the page's own dialogs quiet when the
// view's flags say so.
class EnginePage : public QWebEnginePage {
 public:
  // `owner` is used without a check, so the page must not outlive the view. The view's destructor
  // sees to that by deleting the widget that is the page's parent.
  EnginePage(QWebEngineProfile* profile, WebEngineView* owner, QObject* parent)
      : QWebEnginePage(profile, parent), owner_(owner) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override {
    if (!EngineShowsScheme(url)) {
      // The engine would hand it to the desktop's opener at once. The program decides: only
      // what the user clicked or typed in the page itself is offered, never what a script, a
      // redirect or a frame asks for.
      const bool offered =
          is_main_frame && (type == NavigationTypeLinkClicked || type == NavigationTypeTyped);
      if (offered) {
        owner_->ExternalAddressRequested(url);
      } else {
        WriteFailure(
            owner_->Log(), "page view",
            "an address of another program asked for by the page is not opened: " + Encoded(url));
      }
      return false;
    }
    // Asked before the navigation is reported, so a refused step raises no before-navigate event
    // and leaves the per-navigation state as it was. The step the view takes in its place comes
    // through here again and is accepted by its flag. Steps inside frames are not asked about.
    if (is_main_frame && type == NavigationTypeBackForward && !owner_->HistoryStepAccepted(url)) {
      return false;
    }
    owner_->PageNavigationRequested(url, is_main_frame);
    return true;
  }
  void javaScriptAlert(const QUrl& origin, const QString& msg) override {
    if (!owner_->Silent()) QWebEnginePage::javaScriptAlert(origin, msg);
  }
  bool javaScriptConfirm(const QUrl& origin, const QString& msg) override {
    // A silent view answers as if the user had pressed Cancel: the script gets false here, and
    // null from a prompt, whose `result` is left untouched.
    return owner_->Silent() ? false : QWebEnginePage::javaScriptConfirm(origin, msg);
  }
  bool javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& value,
                        QString* result) override {
    return owner_->Silent() ? false : QWebEnginePage::javaScriptPrompt(origin, msg, value, result);
  }
  // Overridden with an empty body so that what pages write to the console is dropped.
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                const QString&) override {}

 private:
  WebEngineView* owner_;
};

WebEngineView::WebEngineView(QWidget* parent, QWebEngineProfile* profile, FailureLog* log)
    : log_(log), view_(new QWebEngineView(parent)), filter_(std::make_unique<PageRequestFilter>()) {
  QWebEngineProfile* used = profile ? profile : QWebEngineProfile::defaultProfile();
  // Null when nothing was installed on the profile; Navigate then loads every address from its
  // source. It is looked up once, so content installed later would not be seen by this view.
  stored_ = StoredContentOf(used);
  page_ = new EnginePage(used, this, view_);
  // The page does not take ownership of the filter; filter_ must stay alive until the page is
  // deleted.
  page_->setUrlRequestInterceptor(filter_.get());
  view_->setPage(page_);

  connect(page_, &QWebEnginePage::loadStarted, this, &WebEngineView::OnLoadStarted);
  connect(page_, &QWebEnginePage::urlChanged, this, &WebEngineView::OnUrlChanged);
  connect(page_, &QWebEnginePage::loadFinished, this, &WebEngineView::OnLoadFinished);
  connect(page_, &QWebEnginePage::loadProgress, this, [this](int progress) {
    Tell([&](WebViewObserver& o) { o.OnProgressChange(progress, 100); });
  });
  connect(page_, &QWebEnginePage::titleChanged, this, [this](const QString& title) {
    Tell([&](WebViewObserver& o) { o.OnTitleChange(platform::Cp932FromQString(title)); });
  });
  connect(page_, &QWebEnginePage::linkHovered, this, [this](const QString& url) {
    // The engine sends an empty address when the pointer leaves a link, and the observer then gets
    // an empty text that clears the last one.
    const std::string text = url.isEmpty() ? std::string() : Encoded(QUrl(url));
    Tell([&](WebViewObserver& o) { o.OnStatusTextChange(text); });
  });
  connect(page_, &QWebEnginePage::newWindowRequested, this, &WebEngineView::OnNewWindowRequested);
  connect(page_, &QWebEnginePage::windowCloseRequested, this,
          [this] { Tell([](WebViewObserver& o) { o.OnWindowClosing(); }); });
  connect(page_, &QWebEnginePage::certificateError, this,
          [this](const QWebEngineCertificateError& error) {
            // Kept until the next OnLoadStarted, so that ReportSecureLock denies the lock even
            // though the address is https.
            cert_error_ = true;
            // The signal passes the error as const while rejecting changes it, so a copy is
            // rejected; copies stand for the same pending decision. The load then fails instead of
            // waiting for an answer.
            QWebEngineCertificateError(error).rejectCertificate();
          });
  // The action signals any change of itself, not just whether it is enabled. ReportCommandStates
  // compares with what it last reported, so repeated signals raise no extra events.
  connect(page_->action(QWebEnginePage::Back), &QAction::changed, this,
          &WebEngineView::ReportCommandStates);
  connect(page_->action(QWebEnginePage::Forward), &QAction::changed, this,
          &WebEngineView::ReportCommandStates);
}

WebEngineView::~WebEngineView() {
  // Cleared first so that signals the page raises while it is being torn down reach no observer.
  observer_ = nullptr;
  // view_ becomes null by itself when the parent widget has already deleted the view's widget, and
  // deleting null does nothing.
  delete view_.data();  // the page goes with it, before the request filter it uses
}

void WebEngineView::Navigate(const std::string& url) {
  const QUrl target = ToQUrl(url);
  // A "javascript:" address would run in whatever page is shown now: list rows come from other
  // pages, so such an address is never opened.
  if (target.scheme().compare(QLatin1String("javascript"), Qt::CaseInsensitive) == 0) return;
  // The store is asked by the encoded address. When it has no such page, or ShowStoredPage refuses
  // it as too large or badly addressed, the address is loaded in the ordinary way.
  if (stored_ && IsWebAddress(target)) {
    const std::optional<StoredPage> page = stored_->FindPage(Encoded(target));
    if (page && ShowStoredPage(*page)) return;
  }
  page_->load(target);
}

bool WebEngineView::ShowStoredPage(const StoredPage& page) {
  const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(page.url), QUrl::StrictMode);
  if (!url.isValid()) return false;
  QByteArray media_type("text/html");
  if (!page.charset.empty()) media_type += "; charset=" + QByteArray::fromStdString(page.charset);
  const QByteArray content = QByteArray::fromStdString(page.content);
  // Checked here as well as in ShowContent so that a page that does not fit is refused before its
  // cookies are set.
  if (!FitsDataAddress(content, media_type)) return false;
  // The cookies the fetch received, as the server would have set them for the page.
  QWebEngineCookieStore* cookies = page_->profile()->cookieStore();
  for (const std::string& header : page.cookies) {
    for (const QNetworkCookie& cookie :
         QNetworkCookie::parseCookies(QByteArray::fromStdString(header))) {
      // The page's address supplies the host for a cookie whose header names no domain.
      cookies->setCookie(cookie, url);
    }
  }
  return ShowContent(url, content, media_type, page.verified);
}

bool WebEngineView::ShowContent(const QUrl& url, const QByteArray& content,
                                const QByteArray& media_type, bool verified) {
  if (!FitsDataAddress(content, media_type)) return false;
  // Must be stored before setContent: the navigation this starts carries a data address, and
  // PageNavigationRequested finds the page's own address by its content. Entries are kept
  // afterwards, so a step back to the page through the history is recognised too.
  shown_pages_[ContentHash(content)] = ShownPage{url, verified};
  showing_stored_ = ShownPage{url, verified};
  page_->setContent(content, QString::fromLatin1(media_type), url);
  return true;
}

void WebEngineView::ShowMisreadPageInItsCodeSet() {
  const QUrl url = page_->url();
  // A form's answer is not asked for again: a GET of its address would not give it.
  if (!IsWebAddress(url) || showing_stored_ || filter_->LastPageWasPosted()) return;
  // The script answers later. The count, the history index and the lock are taken now, while they
  // still belong to the load that has just ended.
  const int load = load_count_;
  const int index = page_->history()->currentItemIndex();
  // The copy is shown from a data address, so the lock of the original load is handed on;
  // ReportSecureLock reads it back as `verified`.
  const bool verified = lock_ == SecureLockState::k128Bit;
  QPointer<WebEngineView> self(this);
  page_->runJavaScript(
      page_scripts::MisreadPage(), QWebEngineScript::ApplicationWorld,
      [self, url, load, index, verified](const QVariant& result) {
        if (!self || self->load_count_ != load) return;  // another page is loading by now
        const std::optional<page_scripts::FetchedPage> fetched =
            page_scripts::ParseMisreadPage(result.toString());
        if (!fetched) return;
        const std::string code_set =
            common::UndeclaredCodeSet(fetched->bytes, fetched->content_type);
        if (code_set.empty()) return;  // not for want of a declared code set: left as it is
        // Parameters of the server's type are cut off before the found code set is added: in
        // "text/html; a=b" the semicolon stands at 9, leaving "text/html". Without a semicolon,
        // find gives npos and the whole text is kept.
        const std::string type = fetched->content_type.substr(0, fetched->content_type.find(';'));
        const QByteArray media_type = QByteArray::fromStdString(type).trimmed() +
                                      "; charset=" + QByteArray::fromStdString(code_set);
        if (!self->ShowContent(url, QByteArray::fromStdString(fetched->bytes), media_type,
                               verified)) {
          WriteFailure(self->log_, "page view",
                       "a page without a declared code set is too large to show again in " +
                           code_set + ": " + Encoded(url));
          return;
        }
        // Entries after the misread one have just been replaced by the one showing it.
        std::erase_if(self->misread_, [&](const MisreadEntry& e) { return e.index >= index; });
        // With the misread load at entry 3, the copy takes entry 4; the pair recorded here is what
        // lets a later step pass over 3.
        self->misread_.push_back({index, url});
      });
}

bool WebEngineView::IsMisreadEntry(int index) const {
  const QWebEngineHistory* history = page_->history();
  // A misread load counts only while an entry follows it: with 5 entries, index 4 is the last and
  // is not skipped. Out-of-range indexes give false, so HistoryStepTarget may ask before checking
  // its range.
  if (index < 0 || index + 1 >= history->count()) return false;
  const QUrl url = history->itemAt(index).url();
  return std::any_of(misread_.begin(), misread_.end(), [&](const MisreadEntry& e) {
    // The index alone is not enough, since the same position may hold another page once the
    // history has been rewritten.
    if (e.index != index || e.url != url) return false;
    // The entry after it still shows the page, unless the engine's history moved on meanwhile.
    const QUrl next = history->itemAt(index + 1).url();
    const ShownPage* shown = ShownPageOf(next);
    // The history may hold the copy under the page's address or under its data address, so either
    // form is accepted.
    return next == e.url || (shown && shown->url == e.url);
  });
}

std::optional<int> WebEngineView::HistoryStepTarget(int step) const {
  int target = page_->history()->currentItemIndex() + step;
  // With the misread load at 3 and its copy at 4, back from 4 goes to 2 and forward from 2 goes to
  // 4. With the misread load at 0 and the copy at 1, back gives -1, which the range check turns
  // into no target.
  if (IsMisreadEntry(target)) target += step;
  if (target < 0 || target >= page_->history()->count()) return std::nullopt;
  return target;
}

void WebEngineView::StepThroughHistory(int step) {
  const std::optional<int> target = HistoryStepTarget(step);
  if (!target) return;
  QWebEngineHistory* history = page_->history();
  // Set before goToItem, which leads to HistoryStepAccepted; without it the view would examine its
  // own step as if the page had asked for it.
  own_history_step_ = true;
  history->goToItem(history->itemAt(*target));
}

bool WebEngineView::HistoryStepAccepted(const QUrl& url) {
  // Reading the flag also clears it, so it covers a single step. OnLoadFinished clears it too, for
  // a step that ended without this question.
  if (std::exchange(own_history_step_, false)) return true;
  // While the engine asks, its history already stands at the step's target.
  const int target = page_->history()->currentItemIndex();
  if (!IsMisreadEntry(target) || page_->history()->itemAt(target).url() != url) return true;
  // The direction is measured from the last finished load, as the engine's index has already
  // moved. With 4 shown and a misread 3 as target, the step is -1; StepThroughHistory then reaches
  // 2 whether the engine stands at 3 or is back at 4.
  const int step = target < shown_index_ ? -1 : 1;
  // Taken after the engine has finished with the step it was refused.
  QPointer<WebEngineView> self(this);
  QMetaObject::invokeMethod(
      this,
      [self, step] {
        if (self) self->StepThroughHistory(step);
      },
      Qt::QueuedConnection);
  return false;
}

void WebEngineView::ExternalAddressRequested(const QUrl& url) {
  const std::string address = Encoded(url);
  // Told after the engine has finished with the navigation it refused.
  QPointer<WebEngineView> self(this);
  QMetaObject::invokeMethod(
      this,
      [self, address] {
        if (self) self->Tell([&](WebViewObserver& o) { o.OnExternalAddress(address); });
      },
      Qt::QueuedConnection);
}

// Null for an address that is no data address and for a data address the view did not make, such
// as one a page links to; those are reported as they stand. The pointer leads into shown_pages_,
// so callers copy what they keep.
const WebEngineView::ShownPage* WebEngineView::ShownPageOf(const QUrl& url) const {
  if (!IsDataAddress(url)) return nullptr;
  const auto it = shown_pages_.find(ContentHash(DataAddressContent(url)));
  return it == shown_pages_.end() ? nullptr : &it->second;
}
void WebEngineView::GoBack() { StepThroughHistory(-1); }
void WebEngineView::GoForward() { StepThroughHistory(1); }
void WebEngineView::Refresh() {
  // A kept page would reload its kept bytes: it is loaded from its server instead.
  if (showing_stored_) {
    // The load passes through PageNavigationRequested, which clears showing_stored_, so the answer
    // counts as an ordinary page. One that was shown again in its code set is then examined afresh
    // when the load ends.
    QWebEngineHttpRequest request(showing_stored_->url);
    request.setHeader("Cache-Control", "no-cache");
    request.setHeader("Pragma", "no-cache");
    page_->load(request);
    return;
  }
  page_->triggerAction(QWebEnginePage::ReloadAndBypassCache);
}
void WebEngineView::Stop() { page_->triggerAction(QWebEnginePage::Stop); }

std::string WebEngineView::LocationUrl() const { return Encoded(page_->url()); }

std::string WebEngineView::LocationName() const {
  return platform::Cp932FromQString(page_->title());
}

// Uses the same target as GoBack, so the command is off when the only earlier entry is a misread
// load.
bool WebEngineView::CanGoBack() const { return HistoryStepTarget(-1).has_value(); }
bool WebEngineView::CanGoForward() const { return HistoryStepTarget(1).has_value(); }
std::string WebEngineView::SelectedText() const {
  // The engine keeps the renderer's last selection, so this needs no round trip.
  return platform::Cp932FromQString(page_->selectedText());
}

int WebEngineView::ScrollTop() const { return qRound(page_->scrollPosition().y()); }

// The answer comes after this returns. When the view is destroyed first, `done` is not called, so
// a caller must not wait for it; ReadBodyHtml and RunTextRange keep the same rule.
void WebEngineView::TakeSnapshot(std::function<void(DocumentSnapshot)> done) {
  QPointer<WebEngineView> self(this);
  page_->runJavaScript(page_scripts::Snapshot(), QWebEngineScript::ApplicationWorld,
                       [self, done = std::move(done)](const QVariant& result) {
                         if (!self) return;
                         done(page_scripts::ParseSnapshot(result.toString()));
                       });
}

void WebEngineView::ReadBodyHtml(std::function<void(std::string)> done) {
  QPointer<WebEngineView> self(this);
  page_->runJavaScript(page_scripts::BodyHtml(), QWebEngineScript::ApplicationWorld,
                       [self, done = std::move(done)](const QVariant& result) {
                         if (!self) return;
                         done(result.toString().toStdString());
                       });
}

void WebEngineView::WriteBodyHtml(const std::string& html_utf8) {
  page_->runJavaScript(page_scripts::SetBodyHtml(QString::fromStdString(html_utf8)),
                       QWebEngineScript::ApplicationWorld);
}

void WebEngineView::ScrollTo(int x, int y) {
  page_->runJavaScript(page_scripts::ScrollTo(x, y), QWebEngineScript::ApplicationWorld);
}

void WebEngineView::SetZoom(int percent) {
  // The engine's smallest zoom factor.
  constexpr int kEngineMinPercent = 25;
  const bool engine_reaches = percent >= kEngineMinPercent;
  // Below the engine's limit the page's body is scaled instead and the engine's factor goes back
  // to 1, so the two do not multiply: 20 gives factor 1.0 and body zoom 20, while 150 gives factor
  // 1.5 and body zoom 0.
  page_->setZoomFactor(engine_reaches ? percent / 100.0 : 1.0);
  page_->runJavaScript(page_scripts::SetBodyZoom(engine_reaches ? 0 : percent),
                       QWebEngineScript::ApplicationWorld);
}

void WebEngineView::RunTextRange(int slot, std::vector<TextRangeStep> steps,
                                 std::function<void(TextRangeResult)> done) {
  QPointer<WebEngineView> self(this);
  // All steps go into one script, so they cost one round trip and bring one result.
  page_->runJavaScript(page_scripts::TextRange(slot, steps), QWebEngineScript::ApplicationWorld,
                       [self, done = std::move(done)](const QVariant& result) {
                         if (!self) return;
                         done(page_scripts::ParseTextRange(result.toString()));
                       });
}

void WebEngineView::ReadProperties(std::function<void(PageProperties)> done) {
  QPointer<WebEngineView> self(this);
  page_->runJavaScript(page_scripts::Properties(), QWebEngineScript::ApplicationWorld,
                       [self, done = std::move(done)](const QVariant& result) {
                         if (self) done(page_scripts::ParseProperties(result.toString()));
                       });
}

void WebEngineView::SetDesignMode(bool on) {
  page_->runJavaScript(page_scripts::SetDesignMode(on), QWebEngineScript::ApplicationWorld);
}

// The flags act in three places that must agree: flags_ decides whether dialogs are silent, the
// filter judges requests, and the page's settings take the switches derived from them.
void WebEngineView::SetDownloadControlFlags(std::uint32_t flags) {
  flags_ = flags;
  filter_->SetFlags(flags);
  ApplySwitches(SwitchesFor(flags), *page_->settings());
}

void WebEngineView::PageNavigationRequested(const QUrl& url, bool top_level) {
  // Frames are not looked up: a frame's data address must not replace the state of the page around
  // it.
  const ShownPage* shown = top_level ? ShownPageOf(url) : nullptr;
  if (top_level) {
    // Opens a new round for ReportNavigateComplete, which reports once for each top-level
    // navigation.
    navigate_reported_ = false;
    url_changed_early_ = false;
    showing_stored_.reset();
    if (shown) showing_stored_ = *shown;
  }
  const std::string address = Encoded(shown ? shown->url : url);
  Tell([&](WebViewObserver& o) { o.OnBeforeNavigate(address, top_level); });
}

void WebEngineView::OnLoadStarted() {
  // Makes script answers still on their way from the previous load recognisable as late.
  ++load_count_;
  loading_ = true;
  has_body_ = false;
  cert_error_ = false;
  ready_state_ = ReadyState::kLoading;
  if (!Tell([](WebViewObserver& o) { o.OnDownloadBegin(); })) return;
  // The address changed before the load began, so its navigate-complete was held back to come
  // after OnDownloadBegin.
  if (url_changed_early_) ReportNavigateComplete();
}

void WebEngineView::OnUrlChanged(const QUrl&) {
  if (loading_) {
    if (!ReportNavigateComplete()) return;
  } else {
    url_changed_early_ = true;  // a typed address shows before its load starts
  }
  if (!ReportSecureLock()) return;
  ReportCommandStates();
}

void WebEngineView::OnLoadFinished(bool ok) {
  own_history_step_ = false;
  shown_index_ = page_->history()->currentItemIndex();
  // Catches loads that raised no address change while loading, such as a reload of the same page;
  // otherwise it does nothing.
  if (!ReportNavigateComplete()) return;
  if (ok) ShowMisreadPageInItsCodeSet();
  QPointer<WebEngineView> self(this);
  // Asynchronous: HasBody stays false from the start of the load until the answer arrives, which
  // may be after OnDocumentComplete.
  page_->runJavaScript(page_scripts::HasBody(), QWebEngineScript::ApplicationWorld,
                       [self](const QVariant& result) {
                         if (self) self->has_body_ = result.toBool();
                       });
  // Set before the events below, so that their handlers find the view idle and complete.
  loading_ = false;
  ready_state_ = ReadyState::kComplete;
  // Each of these handlers may close the page window and with it this view.
  if (!ReportSecureLock() || !ReportCommandStates()) return;
  if (!Tell([](WebViewObserver& o) { o.OnProgressChange(0, 100); })) return;
  if (!Tell([](WebViewObserver& o) { o.OnDownloadComplete(); })) return;
  const std::string location = LocationUrl();
  Tell([&](WebViewObserver& o) { o.OnDocumentComplete(location, true); });
}

bool WebEngineView::Tell(const std::function<void(WebViewObserver&)>& event) {
  if (!observer_) return true;
  // Taken before the event, since the handler may delete this view; afterwards only this local
  // object may be asked. Without an observer nothing can have happened, so the answer is true.
  const common::LivenessWatch alive = liveness_.Watch();
  event(*observer_);
  return alive.Alive();
}

void WebEngineView::OnNewWindowRequested(QWebEngineNewWindowRequest& request) {
  bool cancel = false;
  const std::string address = Encoded(request.requestedUrl());
  if (!Tell([&](WebViewObserver& o) { o.OnNewWindow(address, cancel); })) return;
  // Uses this page's own profile, so the pop-up shares its cookies and stored content. A cancelled
  // request is opened nowhere.
  if (!cancel) OpenInSeparateWindow(request, page_->profile(), log_);
}

bool WebEngineView::ReportCommandStates() {
  const bool back = CanGoBack();
  const bool forward = CanGoForward();
  if (forward != reported_forward_) {
    // Recorded before the observer is told, so that a handler that leads back here does not get
    // the same change twice.
    reported_forward_ = forward;
    if (!Tell([&](WebViewObserver& o) {
          o.OnCommandStateChange(BrowserCommand::kForward, forward);
        })) {
      return false;
    }
  }
  if (back != reported_back_) {
    reported_back_ = back;
    return Tell([&](WebViewObserver& o) { o.OnCommandStateChange(BrowserCommand::kBack, back); });
  }
  return true;
}

bool WebEngineView::ReportNavigateComplete() {
  if (navigate_reported_) return true;
  const std::string url = LocationUrl();
  // The flag stays unset, so a later call can still report once there is an address.
  if (url.empty()) return true;
  navigate_reported_ = true;
  return Tell([&](WebViewObserver& o) { o.OnNavigateComplete(url, true); });
}

bool WebEngineView::ReportSecureLock() {
  const bool secure = page_->url().scheme() == QLatin1String("https") && !cert_error_ &&
                      (!showing_stored_ || showing_stored_->verified);
  const SecureLockState state = secure ? SecureLockState::k128Bit : SecureLockState::kNone;
  if (state == lock_) return true;
  lock_ = state;
  return Tell([&](WebViewObserver& o) { o.OnSecureLockChange(state); });
}

}  // namespace platform
