/*
 * Translates a word of download-control flags into engine switches and enforces them in two
 * places. ApplySwitches sets the page settings for images, scripts and plugins, while the request
 * filter blocks single requests by resource type, which is also where videos and sounds are told
 * apart.
 */
#include "platform/webengine/download_control.h"

#include <QFileInfo>
#include <QUrl>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>

#include "platform/web_view.h"

namespace platform {

// Some bits allow and others forbid, so zero is not "all off": it gives scripts and plugins but no
// images, videos or sounds. 0x90 (0x10 + 0x80) loads images and stops scripts.
EngineSwitches SwitchesFor(std::uint32_t flags) {
  EngineSwitches s;
  s.load_images = (flags & kDlctlDlImages) != 0;
  s.javascript = (flags & kDlctlNoScripts) == 0;
  s.plugins = (flags & (kDlctlNoJava | kDlctlNoRunActiveXCtls | kDlctlNoDlActiveXCtls)) == 0;
  s.load_videos = (flags & kDlctlVideos) != 0;
  s.load_bg_sounds = (flags & kDlctlBgSounds) != 0;
  s.silent = (flags & kDlctlSilent) != 0;
  return s;
}

void ApplySwitches(const EngineSwitches& switches, QWebEngineSettings& settings) {
  settings.setAttribute(QWebEngineSettings::AutoLoadImages, switches.load_images);
  settings.setAttribute(QWebEngineSettings::JavascriptEnabled, switches.javascript);
  settings.setAttribute(QWebEngineSettings::PluginsEnabled, switches.plugins);
}

// Only the path counts, without the query, and case is ignored: "/a/Tune.MID?x=1" yields "mid". An
// address without a listed extension is treated as video.
bool IsSoundAddress(const QUrl& url) {
  static const QStringList kSoundExtensions = {"mid", "midi", "wav", "mp3",  "ogg", "oga", "m4a",
                                               "aac", "flac", "wma", "opus", "au",  "aif", "aiff"};
  return kSoundExtensions.contains(QFileInfo(url.path()).suffix().toLower());
}

void PageRequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const EngineSwitches s = SwitchesFor(flags_.load());
  switch (info.resourceType()) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
      last_page_posted_.store(info.requestMethod() == "POST");
      break;
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
      if (!s.load_images) info.block(true);
      break;
    case QWebEngineUrlRequestInfo::ResourceTypeScript:
      if (!s.javascript) info.block(true);
      break;
    case QWebEngineUrlRequestInfo::ResourceTypeObject:
    case QWebEngineUrlRequestInfo::ResourceTypePluginResource:
      if (!s.plugins) info.block(true);
      break;
    case QWebEngineUrlRequestInfo::ResourceTypeMedia:
      // With kDlctlVideos set and kDlctlBgSounds clear, "clip.mp4" loads and "tune.mid" is
      // blocked.
      if (IsSoundAddress(info.requestUrl()) ? !s.load_bg_sounds : !s.load_videos) info.block(true);
      break;
    default:
      break;
  }
}

}  // namespace platform
