#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "crawler/crawl/crawl_state.h"
#include "crawler/shell/main_window_model.h"
#include "crawler/shell/shell_seams.h"
#include "crawler/shell/zarn_settings.h"
#include "platform/web_view.h"

namespace zarn {

class Slideshow;

// The slideshow window TForm2 "閃光ブラウザ" as the slideshow sees it: its page view, its
// place on the screen, and a call to show the model's values again. Made by the Qt layer;
// owned by the slideshow while it is open. UI thread only.
class SlideshowWindow {
 public:
  virtual ~SlideshowWindow() = default;
  virtual platform::WebView& page() = 0;
  virtual WindowGeometry Geometry() const = 0;
  // Placed at `geometry` and shown (not modal).
  virtual void ShowAt(const WindowGeometry& geometry) = 0;
  // Edit1, the caption and the controls' values changed in the model.
  virtual void Refresh() = 0;
};

// Makes the slideshow window for `model`. UI thread only.
class SlideshowWindowFactory {
 public:
  virtual ~SlideshowWindowFactory() = default;
  virtual std::unique_ptr<SlideshowWindow> Create(Slideshow& model) = 0;
};

// The download-control flags of the slideshow's page: images, but no scripts, Java or
// ActiveX, no videos, no background sounds and no dialogs.
inline constexpr std::uint32_t kSlideshowPageFlags =
    platform::kDlctlDlImages | platform::kDlctlNoScripts | platform::kDlctlNoJava |
    platform::kDlctlNoRunActiveXCtls | platform::kDlctlNoDlActiveXCtls | platform::kDlctlSilent;

// The slideshow: opened and closed by CheckBox21 "閃光B" (its geometry kept in zarn.ini's
// section Form2), fed by the main window's one-second timer with the pages waiting in the
// crawl list, and marking the keyword's words in the page shown. It is the window's
// slideshow seam. The window model, the crawl state and the factory are not owned and must
// outlive it. UI thread only.
class Slideshow : public SlideshowSeam, public platform::WebViewObserver {
 public:
  Slideshow(MainWindowModel& window, CrawlState& crawl, SlideshowWindowFactory& factory);
  ~Slideshow() override;
  Slideshow(const Slideshow&) = delete;
  Slideshow& operator=(const Slideshow&) = delete;

  // SlideshowSeam
  void SetOpen(bool open) override;
  void CloseForShutdown() override;
  void Feed() override;

  bool IsOpen() const { return window_ != nullptr; }
  // SpinEdit1 "インターバル" (1..9999 seconds) and CheckBox1 "止める".
  int interval() const { return interval_; }
  void SetInterval(int seconds);
  bool paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }
  // Edit1: the address last shown; the window's caption: the page's title.
  const std::string& Url() const { return url_; }
  const std::string& Caption() const { return caption_; }
  bool marked() const { return marked_; }

  // Button1 "戻る", Button2 "進む": back and forward; the stored words are cleared.
  void Back();
  void Forward();
  // Button3 "強調": the keyword box's words (when none are stored) marked, or unmarked.
  void Emphasize();
  // SearchAndHighlightText: marks the words in the page, or removes the marking.
  void SearchAndHighlightText(const std::string& words);

  // platform::WebViewObserver
  void OnTitleChange(const std::string& title) override;
  void OnBeforeNavigate(const std::string& url, bool top_level) override;

 private:
  void Close(bool keep_geometry);
  std::filesystem::path IniPath() const;

  MainWindowModel& main_;
  CrawlState& crawl_;
  SlideshowWindowFactory& factory_;
  std::unique_ptr<SlideshowWindow> window_;
  int interval_ = 1;
  bool paused_ = false;
  int ticks_ = 0;  // SlideTicks: seconds since the last page
  std::string url_;
  std::string caption_;
  std::string words_;
  bool marked_ = false;
  // A marking in flight belongs to the page it read; a new page makes it stale.
  std::uint64_t page_generation_ = 0;
  bool marking_ = false;
};

}  // namespace zarn
