#include "crawler/crawl/run_keyword.h"

#include "common/codeset.h"
#include "common/cp932_text.h"
#include "common/text_helpers.h"
#include "common/wire_address.h"

namespace zarn {

std::string FolderKeywordOf(std::string_view display_keyword) {
  // The ";" of a character beyond CP932 (its reference) is not the mark removed here.
  return common::EditBetweenReferences(display_keyword, [](std::string_view run) {
    std::string keyword(run);
    for (const char* c : {"\t", "\\", "/", ".", "*", "?", "\"", "<", ">", "|", ":", ";"}) {
      keyword = common::ReplaceAllNoCase(keyword, c, "");
    }
    return keyword;
  });
}

std::string EncodeSearchKeyword(std::string_view display_keyword, std::string_view code) {
  std::string bytes;
  if (code == "u") {
    bytes = common::Cp932ToUtf8(display_keyword);
  } else if (code == "e") {  // a character the code set lacks as a browser's form sends it
    bytes = common::SjisToEuc(common::DecimalReferences(display_keyword));
  } else {
    bytes = common::DecimalReferences(display_keyword);
  }
  return common::UrlEncode(bytes, /*plus=*/true);
}

}  // namespace zarn
