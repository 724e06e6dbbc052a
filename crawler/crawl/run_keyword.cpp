/*
 * Turns the displayed keyword into two working forms: one that can stand in file and folder names,
 * and one percent-encoded for a search URL.
 */
#include "crawler/crawl/run_keyword.h"

#include "common/codeset.h"
#include "common/cp932_text.h"
#include "common/text_helpers.h"

namespace zarn {

std::string FolderKeywordOf(std::string_view display_keyword) {
  std::string keyword(display_keyword);
  // Each pass works on the result of the one before, so "a/b:c" becomes "abc"; a keyword made only
  // of these characters comes back empty.
  for (const char* c : {"\t", "\\", "/", ".", "*", "?", "\"", "<", ">", "|", ":", ";"}) {
    keyword = common::ReplaceAllNoCase(keyword, c, "");
  }
  return keyword;
}

std::string EncodeSearchKeyword(std::string_view display_keyword, std::string_view code) {
  std::string bytes;
  if (code == "u") {
    bytes = common::Cp932ToUtf8(display_keyword);
  } else if (code == "e") {
    bytes = common::SjisToEuc(display_keyword);
  } else {
    bytes = std::string(display_keyword);
  }
  return common::UrlEncode(bytes, /*plus=*/true);
}

}  // namespace zarn
