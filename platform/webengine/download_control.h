#pragma once

#include <QWebEngineUrlRequestInterceptor>
#include <atomic>
#include <cstdint>

class QWebEngineSettings;

namespace platform {

// The engine switches that stand for a set of download-control flags (the kDlctl* sum).
struct EngineSwitches {
  bool load_images = false;  // kDlctlDlImages
  bool javascript = false;   // not kDlctlNoScripts
  bool plugins = false;      // none of kDlctlNoJava, kDlctlNoRunActiveXCtls, kDlctlNoDlActiveXCtls
  bool load_videos = false;  // kDlctlVideos
  bool load_bg_sounds = false;  // kDlctlBgSounds
  bool silent = false;          // kDlctlSilent: the page's own dialogs are suppressed
};

// Pure; any thread.
EngineSwitches SwitchesFor(std::uint32_t flags);

// Writes the switches that live in the engine's settings. UI thread only.
void ApplySwitches(const EngineSwitches& switches, QWebEngineSettings& settings);

// Blocks, for one page, the requests its download-control flags leave out: images, scripts,
// plug-in objects, video media and sound media. Whether a media request is a sound is told by
// the address's extension. It also notes whether the last top-level request was a POST (an
// answer to a form, which a GET of its address would not give again). Flags may be changed on
// the UI thread while the engine calls interceptRequest on its own thread; the page that
// installs it owns it.
class PageRequestFilter : public QWebEngineUrlRequestInterceptor {
 public:
  void SetFlags(std::uint32_t flags) { flags_.store(flags); }
  bool LastPageWasPosted() const { return last_page_posted_.load(); }
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  std::atomic<std::uint32_t> flags_{0};
  std::atomic<bool> last_page_posted_{false};
};

// True when the address names a sound file (by its extension).
bool IsSoundAddress(const QUrl& url);

}  // namespace platform
