#pragma once

#include <string>
#include <string_view>

namespace vorlane {

// One Top-list row as the list sources pass it to `AddRow`. Texts are CP932. The ID is
// ignored by `AddRow`: the list numbers its rows itself.
struct TopRow {
  int ID = 0;
  std::string Url{};
  std::string Url2{};
  std::string Ex{};
  std::string Date{};      // 更新日: a date text
  int Size = 0;            // 情報量: a count or a length
  std::string FileName{};  // the title shown for the row
};

// The Top list's cells, in column order.
enum TopColumn : int {
  kTopId = 0,
  kTopUrl = 1,
  kTopUrl2 = 2,
  kTopEx = 3,
  kTopDate = 4,
  kTopSize = 5,
  kTopFileName = 6,
};
// The Mid list's cells.
enum MidColumn : int { kMidId = 0, kMidUrl = 1, kMidFileName = 2 };
// The Btm list's cells.
enum BtmColumn : int { kBtmId = 0, kBtmEx = 1, kBtmUrl = 2, kBtmFileName = 3 };

// Row markers with a fixed meaning.
inline constexpr std::string_view kEmptyMark = "-";
inline constexpr std::string_view kHeadingMark = "++*";      // a File name starting so
inline constexpr std::string_view kNextMark = "++*Next";     // next page of a series
inline constexpr std::string_view kRootMark = "++*Root_";    // first row of a series
inline constexpr std::string_view kFolderMark = "++*D+";     // folder row of a local list
inline constexpr std::string_view kBelowRootMark = "--*D-";  // entry below the root folder
inline constexpr std::string_view kFavouriteMark = "<fv>";   // Url2 of a favourites row
inline constexpr std::string_view kSeriesMark = "<next>";    // Url2 of a series row
inline constexpr std::string_view kRssMark = "<Rss>";        // Url2 of a feed row

// A row is a heading when its File name starts with "++*".
inline bool IsHeading(std::string_view file_name) { return file_name.starts_with(kHeadingMark); }
// For painting, a row counts as a heading when "++*" occurs anywhere in its File name.
inline bool PaintsAsHeading(std::string_view file_name) {
  return file_name.find(kHeadingMark) != std::string_view::npos;
}

}  // namespace vorlane
