#pragma once

#include <array>
#include <string>

namespace zarn {

// The window caption at rest: "ZARN　Tidecrest" with an ideographic space (CP932).
std::string RestCaption();
// The caption from the start of a crawl run: the keyword with ideographic spaces turned into
// blanks (DisplayKeyword), three blanks and "ZARN Tidecrest". CP932 in and out.
std::string RunCaption(const std::string& keyword);
// The keyword as typed with every ideographic space replaced by a blank.
std::string DisplayKeyword(const std::string& keyword);

inline constexpr int kStatusPanelCount = 6;
// Panel widths in pixels, left to right.
inline constexpr std::array<int, kStatusPanelCount> kStatusPanelWidths = {25, 40, 40, 40, 70, 200};

// The six panels of StatusBar1 (CP932): 0 pages waiting when the chains start, 1 pages in the
// overdrive list, 2 bytes received by the last transfer, 3 files completed this run, 4 volume
// of this run, 5 the URL being fetched or the last message. Plain data (UI thread).
using StatusPanels = std::array<std::string, kStatusPanelCount>;

}  // namespace zarn
