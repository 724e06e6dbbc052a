#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Engine values of the download-control flags a page view understands. A view receives their
// sum (SetDownloadControlFlags) and maps each onto the engine's own switches.
inline constexpr std::uint32_t kDlctlDlImages = 0x10;
inline constexpr std::uint32_t kDlctlVideos = 0x20;
inline constexpr std::uint32_t kDlctlBgSounds = 0x40;
inline constexpr std::uint32_t kDlctlNoScripts = 0x80;
inline constexpr std::uint32_t kDlctlNoJava = 0x100;
inline constexpr std::uint32_t kDlctlNoRunActiveXCtls = 0x200;
inline constexpr std::uint32_t kDlctlNoDlActiveXCtls = 0x400;
inline constexpr std::uint32_t kDlctlDownloadOnly = 0x800;
inline constexpr std::uint32_t kDlctlNoFrameDownload = 0x1000;
inline constexpr std::uint32_t kDlctlResynchronize = 0x2000;
inline constexpr std::uint32_t kDlctlPragmaNoCache = 0x4000;
inline constexpr std::uint32_t kDlctlNoBehaviors = 0x8000;
inline constexpr std::uint32_t kDlctlNoMetaCharset = 0x10000;
inline constexpr std::uint32_t kDlctlSilent = 0x40000000;

// Ready state of a page view (the values follow the usual 0..4 scale; 4 = complete).
enum class ReadyState {
  kUninitialized = 0,
  kLoading = 1,
  kLoaded = 2,
  kInteractive = 3,
  kComplete = 4
};

// Commands whose enabled state a view reports through OnCommandStateChange.
enum class BrowserCommand { kForward = 1, kBack = 2 };

// Secure-lock state of the top-level page: 0 not secure, 1 mixed, 2 unknown strength,
// 3 40 bit, 4 56 bit, 5 Fortezza, 6 128 bit or more.
enum class SecureLockState { kNone = 0, kMixed, kUnknown, k40Bit, k56Bit, kFortezza, k128Bit };

// What one script read from a document. Texts are CP932; addresses are fully percent-encoded
// ASCII. Frames are the document's frames and iframes in document order; a frame from another
// origin cannot be read and is listed with `readable` false and an empty document.
struct AnchorSnapshot {
  std::string href;  // absolute address ("" when the anchor has none)
  std::string text;  // inner text
};

struct DocumentSnapshot;

struct FrameSnapshot {
  std::string url;
  bool readable = false;
  std::vector<DocumentSnapshot> document;  // one entry when readable, else empty
};

struct DocumentSnapshot {
  bool has_document = false;
  bool has_body = false;
  std::string url;
  std::string title;
  std::vector<AnchorSnapshot> anchors;  // every <a> element in document order
  std::vector<std::string> images;      // src of every <img> in document order
  std::vector<FrameSnapshot> frames;
  std::string last_modified;  // the document's last-modified text
  std::string compat_mode;    // "CSS1Compat" (standards) or "BackCompat" (quirks)
  std::string body_html;      // inner markup of the body
  int scroll_top = 0;         // vertical scroll position of the document, pixels
};

// Receives a page view's events, all on the UI thread. For one top-level navigation the order
// is: OnBeforeNavigate, OnDownloadBegin, OnNavigateComplete, OnCommandStateChange (when Back
// or Forward changed), OnTitleChange, OnProgressChange (repeatedly), OnDownloadComplete,
// OnDocumentComplete. OnStatusTextChange, OnNewWindow, OnSecureLockChange and
// OnPrivacyChange come whenever the engine reports them. A page script's request to close its
// window is always refused by the view and reported through OnWindowClosing. The observer is
// not owned by the view and must outlive it or be cleared first.
class WebViewObserver {
 public:
  virtual ~WebViewObserver() = default;
  virtual void OnBeforeNavigate(const std::string& /*url*/, bool /*top_level*/) {}
  virtual void OnNavigateComplete(const std::string& /*url*/, bool /*top_level*/) {}
  virtual void OnCommandStateChange(BrowserCommand /*command*/, bool /*enabled*/) {}
  virtual void OnStatusTextChange(const std::string& /*text*/) {}
  virtual void OnProgressChange(int /*progress*/, int /*progress_max*/) {}
  virtual void OnDownloadBegin() {}
  virtual void OnDownloadComplete() {}
  virtual void OnTitleChange(const std::string& /*title*/) {}
  virtual void OnDocumentComplete(const std::string& /*url*/, bool /*top_level*/) {}
  // A link or script asks for a new browser window for `url`. Set `cancel` to refuse it; a
  // request left alone opens in a separate browser window outside the application.
  virtual void OnNewWindow(const std::string& /*url*/, bool& /*cancel*/) {}
  virtual void OnWindowClosing() {}
  virtual void OnSecureLockChange(SecureLockState /*state*/) {}
  virtual void OnPrivacyChange(bool /*impacted*/) {}
};

// One page view of the web engine. UI thread only. The view owns its engine objects; the
// caller owns the view (the Qt layer creates the concrete view and embeds its widget).
// Callbacks given to it run later on the UI thread, never inside the call that passes them,
// and are dropped when the view is destroyed first.
class WebView {
 public:
  virtual ~WebView() = default;

  virtual void SetObserver(WebViewObserver* observer) = 0;

  // Navigation: no target frame, no post data, no extra headers. An absolute local path opens
  // as a file; a "javascript:" address is refused (it would run in the page shown now).
  virtual void Navigate(const std::string& url) = 0;
  virtual void GoBack() = 0;
  virtual void GoForward() = 0;
  // Reloads the page bypassing every cache.
  virtual void Refresh() = 0;
  virtual void Stop() = 0;

  // The top-level location, fully percent-encoded ("" before the first navigation).
  virtual std::string LocationUrl() const = 0;
  // The page title (CP932).
  virtual std::string LocationName() const = 0;
  virtual bool Busy() const = 0;
  virtual ReadyState GetReadyState() const = 0;
  virtual bool CanGoBack() const = 0;
  virtual bool CanGoForward() const = 0;
  // The document's vertical scroll position as the engine last reported it, in pixels.
  virtual int ScrollTop() const = 0;
  // Whether the current document has a body (read when the document completed).
  virtual bool HasBody() const = 0;

  // Reads the current document with one script and hands the result to `done`.
  virtual void TakeSnapshot(std::function<void(DocumentSnapshot)> done) = 0;

  // The markup of the current document's body, read by one script and handed to `done` in
  // UTF-8, so that every character survives a change and a write back ("" without a body).
  virtual void ReadBodyHtml(std::function<void(std::string)> done) = 0;
  // Replaces the markup of the current document's body (UTF-8); nothing without a body.
  virtual void WriteBodyHtml(const std::string& html_utf8) = 0;

  // Scripted changes of the current document.
  virtual void ScrollTo(int x, int y) = 0;
  // Sets the CSS zoom of the document's body, in percent.
  virtual void SetBodyZoom(int percent) = 0;

  // The download-control flags (the sum of kDlctl* values) the engine loads pages with.
  // They take effect from the next navigation or reload.
  virtual void SetDownloadControlFlags(std::uint32_t flags) = 0;
  virtual std::uint32_t DownloadControlFlags() const = 0;
};

}  // namespace platform
