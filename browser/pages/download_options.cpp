/*
 * Translates option sets into engine flags and passes them to the web view, keeping the set and
 * its flag sum side by side.
 */
#include "browser/pages/download_options.h"

namespace vorlane {

std::uint32_t EngineFlagValue(TDownloadControlOption option) {
  // Indexed by the enum value, so the order must match `TDownloadControlOption` exactly.
  static constexpr std::uint32_t kValues[kDownloadControlOptionCount] = {
      platform::kDlctlDlImages,        platform::kDlctlVideos,
      platform::kDlctlBgSounds,        platform::kDlctlNoScripts,
      platform::kDlctlNoJava,          platform::kDlctlNoRunActiveXCtls,
      platform::kDlctlNoDlActiveXCtls, platform::kDlctlDownloadOnly,
      platform::kDlctlNoFrameDownload, platform::kDlctlResynchronize,
      platform::kDlctlPragmaNoCache,   platform::kDlctlNoBehaviors,
      platform::kDlctlNoMetaCharset,   platform::kDlctlSilent};
  return kValues[option];
}

std::uint32_t CombinedFlags(DownloadOptionSet options) {
  std::uint32_t flags = 0;
  for (int i = 0; i < kDownloadControlOptionCount; ++i) {
    const auto option = static_cast<TDownloadControlOption>(i);
    // Adding gives the same result as or-ing only while no two options share a flag bit.
    if (options.Contains(option)) flags += EngineFlagValue(option);
  }
  return flags;
}

TWebbrowserG::TWebbrowserG(platform::WebView& view, DownloadOptionSet initial) : view_(view) {
  SetDownloadOptions(initial);
}

void TWebbrowserG::SetDownloadOptions(DownloadOptionSet options) {
  options_ = options;
  combined_ = 0;
  // With an empty set `combined_` reads 0 although the engine still works with the flags it was
  // last given.
  if (options.Empty()) return;
  combined_ = CombinedFlags(options);
  view_.SetDownloadControlFlags(combined_);
}

}  // namespace vorlane
