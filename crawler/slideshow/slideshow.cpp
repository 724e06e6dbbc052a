/*
 * Shows the crawl list's pages one after another in a window that exists only while the slideshow
 * is open, and marks words in the page shown. Feed counts timer calls and navigates; the page
 * reports back through the observer methods. Marking is asynchronous, so page_generation_ tells a
 * late reply that its page is gone.
 */
#include "crawler/slideshow/slideshow.h"

#include "common/ini_file.h"
#include "crawler/slideshow/body_marking.h"
#include "platform/failure_log.h"

namespace zarn {
namespace {
constexpr const char* kSection = "Form2";
constexpr int kIntervalMin = 1;
constexpr int kIntervalMax = 9999;
}  // namespace

Slideshow::Slideshow(MainWindowModel& window, CrawlState& crawl, SlideshowWindowFactory& factory)
    : main_(window), crawl_(crawl), factory_(factory) {}

Slideshow::~Slideshow() {
  // Members declared after window_ are destroyed before it, so a late title callback would write
  // to a dead caption_.
  if (window_) window_->page().SetObserver(nullptr);
}

std::filesystem::path Slideshow::IniPath() const { return main_.folders().home / kZarnIniName; }

void Slideshow::SetOpen(bool open) {
  if (!open) {
    Close(true);
    return;
  }
  if (window_) return;
  window_ = factory_.Create(*this);
  platform::WebView& page = window_->page();
  page.SetDownloadControlFlags(kSlideshowPageFlags);
  page.SetObserver(this);
  window_->ShowAt(ReadGeometry(common::IniFile(IniPath()), kSection, kSlideshowFormDefault));
  window_->Refresh();
}

void Slideshow::Close(bool keep_geometry) {
  if (!window_) return;
  if (keep_geometry) {
    common::IniFile ini(IniPath());
    // A file that could not be read is not replaced by one holding only this section.
    if (ini.LoadedOk()) {
      WriteGeometry(window_->Geometry(), kSection, ini);
      if (!ini.Save(common::FileAccess::kOwnerOnly)) {
        platform::WriteFailure(main_.failure_log(), "slide show",
                               "cannot write " + IniPath().string());
      }
    }
  }
  platform::WebView& page = window_->page();
  // Detached first, so that stopping and destroying the page cannot call back into this object.
  page.SetObserver(nullptr);
  page.Stop();
  window_.reset();
  marked_ = false;
  marking_ = false;
  // Makes a pending body read stale even if a new window is open when it arrives.
  ++page_generation_;
}

void Slideshow::CloseForShutdown() { Close(false); }

void Slideshow::SetInterval(int seconds) {
  interval_ =
      seconds < kIntervalMin ? kIntervalMin : (seconds > kIntervalMax ? kIntervalMax : seconds);
}

void Slideshow::Feed() {
  const CaseFoldedList& list = crawl_.CrawlList;
  if (list.empty() || crawl_.SlideIndex < 0 ||
      static_cast<std::size_t>(crawl_.SlideIndex) >= list.size() || !window_) {
    return;
  }
  // With interval_ 3, three calls only count and the fourth goes on.
  if (ticks_ < interval_) {
    ++ticks_;
    return;
  }
  // Reset before the pause check: a paused turn is skipped, not postponed.
  ticks_ = 0;
  if (paused_ || crawl_.StopFlag->load()) return;
  const std::string entry(list[static_cast<std::size_t>(crawl_.SlideIndex)]);
  if (entry.empty()) return;
  url_ = entry;
  window_->Refresh();
  window_->page().Navigate(entry);
  ++crawl_.SlideIndex;
}

void Slideshow::Back() {
  if (!window_) return;
  window_->page().GoBack();
  words_.clear();
}

void Slideshow::Forward() {
  if (!window_) return;
  window_->page().GoForward();
  words_.clear();
}

void Slideshow::Emphasize() {
  // The words stay stored until they are unmarked, so editing the keyword box in between does not
  // change what is removed.
  if (words_.empty()) words_ = main_.settings().keyword_box.text;
  SearchAndHighlightText(words_);
}

void Slideshow::SearchAndHighlightText(const std::string& words) {
  if (!window_ || marking_) return;
  const std::vector<std::string> list = MarkWords(words);
  const bool unmark = marked_;
  marking_ = true;
  const std::uint64_t generation = page_generation_;
  window_->page().ReadBodyHtml([this, list, unmark, generation](std::string html) {
    // marking_ is left alone here, as it may already belong to a newer marking.
    if (generation != page_generation_ || !window_) return;  // another page by now
    marking_ = false;
    window_->page().WriteBodyHtml(unmark ? UnmarkBodyHtml(html, list) : MarkBodyHtml(html, list));
    marked_ = !unmark;
    if (unmark) words_.clear();
  });
}

void Slideshow::OnTitleChange(const std::string& title) {
  caption_ = title;
  marked_ = false;
  if (window_) window_->Refresh();
}

void Slideshow::OnBeforeNavigate(const std::string&, bool top_level) {
  // A frame's navigation leaves the top page's body, and any marking of it, in place.
  if (!top_level) return;
  ++page_generation_;
  marking_ = false;
}

}  // namespace zarn
