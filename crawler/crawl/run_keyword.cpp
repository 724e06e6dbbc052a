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
  const common::CodeSet code_set = code == "u"   ? common::CodeSet::kUtf8
                                   : code == "e" ? common::CodeSet::kEucJp
                                                 : common::CodeSet::kCp932;
  return common::EncodeQueryKeyword(display_keyword, code_set);
}

}  // namespace zarn
