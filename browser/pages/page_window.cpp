/*
 * Turns the events of one browser view into state kept by its window and into updates of the main
 * window's shared controls. The end of a download starts a timer; its poll waits until the page
 * has settled, then stops the timer, enables the page commands and counts the load if the address
 * changed. Status text, lock state and similar values are stored even while another window is
 * active, so that PageWindows can show them on activation. Calls to the owner may let events run
 * that destroy this window, hence the liveness watches.
 */
#include "browser/pages/page_window.h"

#include "browser/core/command_ids.h"
#include "browser/core/command_table.h"
#include "browser/pages/document_source.h"
#include "browser/pages/page_windows.h"
#include "common/cp932_text.h"

namespace vorlane {

namespace {
constexpr int kCompletionPollMs = 100;
constexpr std::size_t kTabCaptionChars = 18;
}  // namespace

// frame_ is declared before webbrowser_, so it is already set when its view is taken here. The
// timer stays off until OnDownloadComplete enables it.
PageWindow::PageWindow(PageWindows& owner, std::unique_ptr<PageFrame> frame, platform::Clock& clock)
    : owner_(owner),
      frame_(std::move(frame)),
      webbrowser_(frame_->View(), kPageWindowOptions),
      timer_(clock.CreateTimer()) {
  timer_->SetInterval(kCompletionPollMs);
  timer_->SetEnabled(false);
  timer_->SetCallback([this] { PollCompletion(); });
  frame_->View().SetObserver(this);
}

// Both callbacks hold this object's address, so they are cut off before any member is destroyed.
PageWindow::~PageWindow() {
  timer_->SetEnabled(false);
  frame_->View().SetObserver(nullptr);
}

void PageWindow::TakeSnapshot(std::function<void(platform::DocumentSnapshot)> done) {
  if (View().Busy()) {
    // Posted rather than called at once, so that the caller gets its answer later in this case
    // too. The watch drops the answer if the window closes first.
    owner_.Ui().Post([alive = liveness_.Watch(), done = std::move(done)] {
      if (alive.Alive()) done(platform::DocumentSnapshot{});
    });
    return;
  }
  View().TakeSnapshot(std::move(done));  // dropped by the view, which goes with this window
}

void PageWindow::GetDocumentSource(std::function<void(std::string)> done) {
  TakeSnapshot([done = std::move(done)](platform::DocumentSnapshot page) {
    done(vorlane::GetDocumentSource(page));
  });
}

void PageWindow::GetDocumentSourceAndCodeSet(
    std::function<void(std::string, common::CodeSet)> done) {
  TakeSnapshot([done = std::move(done)](platform::DocumentSnapshot page) {
    done(vorlane::GetDocumentSource(page), common::CodeSetFromLabel(page.charset));
  });
}

bool PageWindow::Idle() const {
  return !View().Busy() && View().GetReadyState() == platform::ReadyState::kComplete;
}

void PageWindow::PollCompletion() {
  // The view must be idle both before and after a short pause; a page that starts loading again in
  // between leaves the timer running for the next poll.
  if (!Idle()) return;
  owner_.Ui().Pause(1);  // a pause runs no event: this window cannot close meanwhile
  if (!Idle()) return;
  timer_->SetEnabled(false);
  ActionStates.fill(true);
  if (owner_.IsActive(*this)) owner_.ShowActionStates(*this);
  const std::string location = View().LocationUrl();
  if (location == LastLocation) return;
  // The first load keeps the RequestedUrl set by UrlNav, even if the page ended up at another
  // address, so the same request finds this window again. From the second load on it follows the
  // real location: LoadCount 0 becomes 1 with RequestedUrl kept, then 1 becomes 2 with it
  // replaced.
  if (LoadCount != 0) RequestedUrl = location;
  ++LoadCount;
  LastLocation = location;
}

void PageWindow::OnBeforeNavigate(const std::string& url, bool top_level) {
  if (top_level) owner_.UrlBox().SetText(url);
}

void PageWindow::OnNavigateComplete(const std::string& url, bool top_level) {
  if (top_level) {
    owner_.UrlBox().SetText(url);
    outside_refused_ = false;
  }
  owner_.Commands().SetEnabled(cmd::kRefresh, true);
}

void PageWindow::OnCommandStateChange(platform::BrowserCommand command, bool enabled) {
  if (command == platform::BrowserCommand::kForward) {
    CanGoForward = enabled;
    owner_.Commands().SetEnabled(cmd::kPageForward, enabled);
  } else if (command == platform::BrowserCommand::kBack) {
    CanGoBack = enabled;
    owner_.Commands().SetEnabled(cmd::kPageBack, enabled);
  }
}

void PageWindow::OnStatusTextChange(const std::string& text) {
  // StatusText still holds the previous text while this event is handled.
  owner_.Events().StatusTextChanged(*this);
  StatusText = text;
  if (owner_.IsActive(*this)) owner_.Status().SetPanelText(4, text);
}

void PageWindow::OnProgressChange(int progress, int progress_max) {
  if (!owner_.IsActive(*this)) return;
  if (progress != 0) {
    owner_.Status().ShowGauge(progress, progress_max);
  } else {
    owner_.Status().HideGauge();
  }
}

void PageWindow::OnDownloadBegin() {
  ActionStates.fill(false);
  if (owner_.IsActive(*this)) owner_.ShowActionStates(*this);
}

void PageWindow::OnDownloadComplete() { timer_->SetEnabled(true); }

void PageWindow::OnTitleChange(const std::string& title) {
  frame_->SetCaption(title);
  owner_.SetTabCaptionOf(*this, common::CutChars(title, kTabCaptionChars));
  // A title change that arrives while the event below is still running updates the caption and tab
  // but raises no second event.
  if (TitleBusy) return;
  TitleBusy = true;
  // Recording the visit lets events run, which may close this window.
  struct Clear {
    bool& flag;
    common::LivenessWatch alive;
    // The flag is a member of the window, so it may be written only if the window survived the
    // event.
    ~Clear() {
      if (alive.Alive()) flag = false;
    }
  } clear{TitleBusy, liveness_.Watch()};
  owner_.Events().TitleChanged(*this, title);
}

void PageWindow::OnDocumentComplete(const std::string& url, bool top_level) {
  owner_.Events().DocumentComplete(*this, url, top_level);
}

// With the focus in a list the new window is refused and nothing else happens. Otherwise it is
// refused only if the checked mode suppresses popups, and the text of status panel 4 is opened
// through UrlNav instead.
void PageWindow::OnNewWindow(const std::string&, bool& cancel) {
  if (owner_.ListFocus().ListHasFocus()) {
    cancel = true;
    return;
  }
  const std::optional<int> mode = owner_.Modes().FirstCheckedMode();
  if (!mode || !BrowseModeOrDefault(*mode).suppresses_popups) return;
  cancel = true;
  // Navigate once the engine has finished refusing the window.
  PageWindows& owner = owner_;
  // Copied now because the panel may change before the posted task runs. The task captures the
  // owner, not this window, which may be closed by then.
  const std::string target = owner_.Status().PanelText(4);
  owner_.Ui().Post([&owner, target] { owner.UrlNav(target); });
}

void PageWindow::OnSecureLockChange(platform::SecureLockState state) {
  LockState = static_cast<int>(state);
  if (owner_.IsActive(*this)) owner_.DrawSecureLockIcon();
}

void PageWindow::OnExternalAddress(const std::string& url) {
  // A page that asks again and again (a script) gets one question at a time, and none more
  // once the user said no, until another page is shown.
  if (asking_outside_ || outside_refused_) return;
  asking_outside_ = true;
  const common::LivenessWatch alive = Watch();
  const bool opened = owner_.OpenOutside(url);
  // The question may have let events close this window; the flags below would then be gone.
  if (!alive.Alive()) return;
  asking_outside_ = false;
  outside_refused_ = !opened;
}

void PageWindow::OnPrivacyChange(bool impacted) {
  PrivacyImpacted = impacted;
  if (owner_.IsActive(*this)) owner_.DrawPrivacyImpactedIcon();
}

}  // namespace vorlane
