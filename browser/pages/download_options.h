#pragma once

#include <cstdint>

#include "platform/web_view.h"

namespace vorlane {

// The download-control options of a page's browser, one bit each (bit = position).
enum TDownloadControlOption : int {
  DLCTL_DLIMAGES = 0,
  DLCTL_VIDEOS,
  DLCTL_BGSOUNDS,
  DLCTL_NO_SCRIPTS,
  DLCTL_NO_JAVA,
  DLCTL_NO_RUNACTIVEXCTLS,
  DLCTL_NO_DLACTIVEXCTLS,
  DLCTL_DOWNLOADONLY,
  DLCTL_NO_FRAMEDOWNLOAD,
  DLCTL_RESYNCHRONIZE,
  DLCTL_PRAGMA_NO_CACHE,
  DLCTL_NO_BEHAVIORS,
  DLCTL_NO_METACHARSET,
  DLCTL_SILENT,
};
inline constexpr int kDownloadControlOptionCount = 14;

// A set of TDownloadControlOption as a 16-bit set.
struct DownloadOptionSet {
  std::uint16_t bits = 0;

  constexpr bool Contains(TDownloadControlOption o) const { return (bits >> o) & 1u; }
  constexpr bool Empty() const { return bits == 0; }
  friend constexpr bool operator==(DownloadOptionSet, DownloadOptionSet) = default;
};

constexpr DownloadOptionSet OptionSet(std::initializer_list<TDownloadControlOption> members) {
  DownloadOptionSet s;
  for (TDownloadControlOption m : members) s.bits = static_cast<std::uint16_t>(s.bits | (1u << m));
  return s;
}

// The engine flag value each member stands for, in bit order.
std::uint32_t EngineFlagValue(TDownloadControlOption option);
// The sum of the engine flag values of the set's members.
std::uint32_t CombinedFlags(DownloadOptionSet options);

// A freshly constructed control; the page window's stored browser; the link-page preview.
inline constexpr DownloadOptionSet kFreshBrowserOptions =
    OptionSet({DLCTL_DLIMAGES, DLCTL_VIDEOS, DLCTL_BGSOUNDS});
inline constexpr DownloadOptionSet kPageWindowOptions = OptionSet(
    {DLCTL_DLIMAGES, DLCTL_NO_JAVA, DLCTL_NO_RUNACTIVEXCTLS, DLCTL_NO_DLACTIVEXCTLS, DLCTL_SILENT});
inline constexpr DownloadOptionSet kLinkPreviewOptions = kFreshBrowserOptions;

// The browser control with its download options: it keeps the set and its combined flags and
// hands the flags to the engine when a non-empty set is stored. UI thread only; the web view
// is not owned and must outlive it.
class TWebbrowserG {
 public:
  // `initial` is the set stored with the form; it is applied as if written at load.
  TWebbrowserG(platform::WebView& view, DownloadOptionSet initial = kFreshBrowserOptions);

  DownloadOptionSet DownloadOptions() const { return options_; }
  // Stores the set; an empty set leaves the engine's flags as they were.
  void SetDownloadOptions(DownloadOptionSet options);
  std::uint32_t CombinedFlagsValue() const { return combined_; }

  platform::WebView& View() const { return view_; }

 private:
  platform::WebView& view_;
  DownloadOptionSet options_;
  std::uint32_t combined_ = 0;
};

}  // namespace vorlane
