#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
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
  std::string charset;        // the document's code set label ("Shift_JIS", "UTF-8", ...)
  std::string body_html;      // inner markup of the body; "&" in attribute values unescaped
  int scroll_top = 0;         // vertical scroll position of the document, pixels
};

// One step on a text range that a page view keeps in the shown document for scripted marking
// and page search, the way the engine's text ranges of the old kind worked: a range made from
// a selection, moved and extended, searched, read and pasted over. A view keeps one range per
// `slot`, so that runs of different callers never move each other's range; a range lives as
// long as the document it lies in. Texts are CP932.
struct TextRangeStep {
  enum class Kind {
    // Reads the marking facts of the page's own document (compatibility mode, SPAN, IFRAME
    // and frame counts) into TextRangeResult::facts.
    kReadFacts,
    // Gives the focus to the window of frame `number`.
    kFocusFrame,
    // The range becomes the selection of the page's own document (`number` -1) or of frame
    // `number`'s document, whose window gets the focus first; with nothing selected, a caret
    // at the start of the document's body. A document without a selection object keeps the
    // slot's range as it was (fails when there is none).
    kFromSelection,
    // Moves the range's start forward by one character (its end follows when passed). A caret
    // (an empty range) stays where it is, so that a search from a caret starts right there, also
    // before the first character of the document.
    kMoveStartOneCharacter,
    // Extends the range's end to the end of its document.
    kExtendToEnd,
    // Finds `text` forward inside the range, letter case ignored and runs of white space
    // matching one blank; a hit becomes the range. Text in scripts and styles is not searched.
    // The batch ends here unless the text was found.
    kFind,
    // Makes the range the visible selection of its document.
    kSelect,
    // Reads the range's markup into TextRangeResult::markup.
    kReadMarkup,
    // Replaces the range by `text` + the range's own markup + `after`, parsed as markup; the
    // range then lies after what was pasted.
    kPasteAround,
    // Reads the range's distance from the top of its window, the vertical scroll position of
    // the page's own document and the height of the view into TextRangeResult.
    kMeasure,
    // Sets the vertical scroll position of the page's own document to `number`.
    kSetScrollTop,
  };
  TextRangeStep(Kind step_kind, int step_number = 0, std::string step_text = {},
                std::string step_after = {})
      : kind(step_kind),
        number(step_number),
        text(std::move(step_text)),
        after(std::move(step_after)) {}

  Kind kind;
  int number;
  std::string text;
  std::string after;
};

// The marking facts of a document; each count is -1 when it could not be read.
struct MarkingFacts {
  std::string compat_mode;  // "CSS1Compat" (standards) or "BackCompat" (quirks); "" unread
  int spans = -1;           // elements with tag SPAN
  int iframes = -1;         // elements with tag IFRAME
  int frames = -1;          // the window's frames (frames and inline frames)
};

enum class FindOutcome {
  kNotRun,    // no find step ran
  kFound,     // the range now holds the hit
  kNotFound,  // the text is not in the range; the range is unchanged
  kEmpty,     // the range holds no text at all (it is at the end of its document)
};

// What a batch of steps did: the steps run up to the first that failed or found nothing, and
// what the reading steps read.
struct TextRangeResult {
  int steps_done = 0;   // steps that ran to their end
  bool failed = false;  // a step failed (no document or frame, a frame from another origin, no
                        // range yet); the steps after it did not run
  FindOutcome find = FindOutcome::kNotRun;  // of the last find step that ran
  MarkingFacts facts;
  std::string markup;
  int offset_top = 0;
  int scroll_top = 0;
  int view_height = 0;
};

// A page the program keeps for its address (fetched ahead of the user), which a page view can
// show as if it had come from there: at its address, with its origin, scripts, relative links
// and cookies. Texts as on the wire; `content` is the page's bytes in `charset`.
struct StoredPage {
  std::string url;                   // where the page is shown: the address its fetch ended at
  std::string content;               // the page's bytes
  std::string charset;               // their code set ("" when not known)
  bool verified = false;             // fetched over https with its certificate checked
  std::vector<std::string> cookies;  // the Set-Cookie values the fetch received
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
  // A link the user clicked (or an address typed) names a scheme the engine does not show
  // itself (mailto:, ftp:, another program's); the engine did not open it.
  virtual void OnExternalAddress(const std::string& /*url*/) {}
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
  // Shows the stored bytes of a page as that page, with the events of a navigation to its
  // address; its cookies go to the engine first. False, and nothing done, when the engine cannot
  // show them so (too large): the caller then loads the page from its server.
  virtual bool ShowStoredPage(const StoredPage& page) = 0;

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
  // The text selected in the page now (CP932); empty when nothing is selected.
  virtual std::string SelectedText() const = 0;

  // Reads the current document with one script and hands the result to `done`.
  virtual void TakeSnapshot(std::function<void(DocumentSnapshot)> done) = 0;

  // The markup of the current document's body, read by one script and handed to `done` in
  // UTF-8, so that every character survives a change and a write back ("" without a body).
  virtual void ReadBodyHtml(std::function<void(std::string)> done) = 0;
  // Replaces the markup of the current document's body (UTF-8); nothing without a body.
  virtual void WriteBodyHtml(const std::string& html_utf8) = 0;

  // Scripted changes of the current document.
  virtual void ScrollTo(int x, int y) = 0;
  // Shows the page at `percent` of its size: with the engine's zoom factor where that reaches
  // (25 % and more), below it with the CSS zoom of the document's body.
  virtual void SetZoom(int percent) = 0;

  // Runs `steps` on the text range of `slot` in one go (no event runs between them) and hands
  // what they did to `done`; the batch stops at the first step that fails or finds nothing.
  virtual void RunTextRange(int slot, std::vector<TextRangeStep> steps,
                            std::function<void(TextRangeResult)> done) = 0;
  // Switches the document's design mode (the user can type into the shown page) on or off.
  virtual void SetDesignMode(bool on) = 0;

  // The download-control flags (the sum of kDlctl* values) the engine loads pages with.
  // They take effect from the next navigation or reload.
  virtual void SetDownloadControlFlags(std::uint32_t flags) = 0;
  virtual std::uint32_t DownloadControlFlags() const = 0;
};

}  // namespace platform
