#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWebEngineView>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "common/liveness.h"
#include "platform/failure_log.h"
#include "platform/stored_content.h"
#include "platform/web_view.h"
#include "platform/webengine/download_control.h"
#include "platform/webengine/page_properties.h"

class QWebEngineProfile;
class QWebEngineNewWindowRequest;
class QWidget;

namespace platform {

class EnginePage;

// Opens `url` in a browser window of its own outside the application's windows, on `profile`
// (not owned; null for the default one). The window lives until the user closes it; what it
// refuses goes to `log` (standard error when null).
void OpenSeparateBrowserWindow(const QUrl& url, QWebEngineProfile* profile,
                               FailureLog* log = nullptr);

// The page view on QtWebEngine. UI thread only. It owns its QWebEngineView widget, which it
// creates as a child of `parent` for the Qt layer to lay out, and the widget's page; the
// profile (null for the default one) is not owned and must outlive the view. A new-window
// request the observer leaves alone opens in a separate top-level browser window that lives
// until the user closes it. The engine reports frames only to before-navigate: navigate-complete
// and document-complete come for the top-level page. An https page without a certificate error
// is secure (128 bit); the engine has no privacy-impacted state, so that stays off.
// On a profile with stored content installed (stored_content_scheme.h), Navigate shows a kept
// page instead of loading it; such a page reports its own address everywhere (the engine
// holds it as a data address), shows as secure only when its fetch verified it, and Refresh
// loads it from its server.
// A page in Shift_JIS, EUC-JP or ISO-2022-JP that declares no code set is one the engine may
// misread: an XML page (a feed) it reads as UTF-8 and shows its parser's error, a short text or
// HTML page it may take for a Chinese code set. When a load ends in that, the view fetches the
// page again through the engine and shows its bytes in the code set the program's own detection
// finds, at the page's address, as a kept page is shown. The engine keeps the misread load in
// its history just before the shown one: Back and Forward pass over it.
class WebEngineView : public QObject, public WebView {
  Q_OBJECT

 public:
  // What the view refuses or cannot show goes to `log` (standard error when null), which must
  // outlive the view and the separate windows it opens.
  explicit WebEngineView(QWidget* parent, QWebEngineProfile* profile = nullptr,
                         FailureLog* log = nullptr);
  ~WebEngineView() override;

  QWebEngineView* widget() const { return view_; }

  void SetObserver(WebViewObserver* observer) override { observer_ = observer; }
  void Navigate(const std::string& url) override;
  void GoBack() override;
  void GoForward() override;
  void Refresh() override;
  void Stop() override;
  bool ShowStoredPage(const StoredPage& page) override;
  std::string LocationUrl() const override;
  std::string LocationName() const override;
  bool Busy() const override { return loading_; }
  ReadyState GetReadyState() const override { return ready_state_; }
  bool CanGoBack() const override;
  bool CanGoForward() const override;
  int ScrollTop() const override;
  bool HasBody() const override { return has_body_; }
  std::string SelectedText() const override;
  void TakeSnapshot(std::function<void(DocumentSnapshot)> done) override;
  void ReadBodyHtml(std::function<void(std::string)> done) override;
  void WriteBodyHtml(const std::string& html_utf8) override;
  void ScrollTo(int x, int y) override;
  void SetZoom(int percent) override;
  void RunTextRange(int slot, std::vector<TextRangeStep> steps,
                    std::function<void(TextRangeResult)> done) override;
  void SetDesignMode(bool on) override;
  // Reads the facts of the page's properties dialog; `done` is dropped when the view goes.
  void ReadProperties(std::function<void(PageProperties)> done);
  void SetDownloadControlFlags(std::uint32_t flags) override;
  std::uint32_t DownloadControlFlags() const override { return flags_; }

  // Called by the page before a frame or the page navigates.
  void PageNavigationRequested(const QUrl& url, bool top_level);
  // Called by the page before a step through the history to `url`; false when the engine's
  // own step (a page script, a mouse button) would land on a misread load, which the view then
  // passes over.
  bool HistoryStepAccepted(const QUrl& url);
  // A link clicked or an address typed that names a scheme of another program.
  void ExternalAddressRequested(const QUrl& url);
  bool Silent() const { return SwitchesFor(flags_).silent; }
  FailureLog* Log() const { return log_; }

 private:
  void OnLoadStarted();
  void OnUrlChanged(const QUrl& url);
  void OnLoadFinished(bool ok);
  void OnNewWindowRequested(QWebEngineNewWindowRequest& request);
  // Raises one event; false when its handler destroyed this view (a page window that closes
  // from its handler), so that the caller touches nothing of it any more.
  bool Tell(const std::function<void(WebViewObserver&)>& event);
  // Each reports a change, when there is one; false when the view was destroyed meanwhile.
  bool ReportCommandStates();
  bool ReportNavigateComplete();
  bool ReportSecureLock();
  // The kept page a top-level data address of this view stands for, or null.
  struct ShownPage {
    QUrl url;
    bool verified = false;
  };
  const ShownPage* ShownPageOf(const QUrl& url) const;
  // Shows `content` at `url` as the engine's data address, kept in shown_pages_.
  bool ShowContent(const QUrl& url, const QByteArray& content, const QByteArray& media_type,
                   bool verified);
  // After a top-level load: a page the engine misread for want of a declared code set is shown
  // again in the one its bytes are in.
  void ShowMisreadPageInItsCodeSet();
  // The history entry `step` (-1 back, +1 forward) from the current one, passing over an
  // misread load; nullopt when there is none.
  std::optional<int> HistoryStepTarget(int step) const;
  void StepThroughHistory(int step);
  bool IsMisreadEntry(int index) const;

  const StoredContent* stored_ = nullptr;
  // The kept pages this view showed, by a hash of their bytes; and the one showing now.
  std::unordered_map<std::size_t, ShownPage> shown_pages_;
  std::optional<ShownPage> showing_stored_;
  // The history entries of loads the engine misread, each followed by the entry that shows the
  // page in its code set.
  struct MisreadEntry {
    int index = 0;
    QUrl url;
  };
  std::vector<MisreadEntry> misread_;
  bool own_history_step_ = false;  // the next history step is one StepThroughHistory chose
  int shown_index_ = 0;            // the history entry of the last load that finished
  int load_count_ = 0;             // tells a load's late script answers from the next load's

  FailureLog* const log_;
  QPointer<QWebEngineView> view_;
  EnginePage* page_ = nullptr;  // owned by view_
  std::unique_ptr<PageRequestFilter> filter_;
  WebViewObserver* observer_ = nullptr;
  std::uint32_t flags_ = 0;
  bool loading_ = false;
  ReadyState ready_state_ = ReadyState::kUninitialized;
  bool navigate_reported_ = false;
  bool url_changed_early_ = false;
  bool reported_back_ = false;
  bool reported_forward_ = false;
  SecureLockState lock_ = SecureLockState::kNone;
  common::Liveness liveness_;
  bool cert_error_ = false;
  bool has_body_ = false;
};

}  // namespace platform
