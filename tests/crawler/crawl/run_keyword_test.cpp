#include "crawler/crawl/run_keyword.h"

#include <gtest/gtest.h>

#include "support/characters_beyond_sjis.h"

namespace zarn {
namespace {

TEST(EncodeSearchKeywordTest, CharactersBeyondShiftJisReachEveryEngineWhole) {
  for (const auto& c : test_support::kCharactersBeyondSjis) {
    const std::string keyword = "caf " + c.cp932;
    EXPECT_EQ(EncodeSearchKeyword(keyword, "u"), "caf+" + c.utf8_percent) << c.name;
    EXPECT_EQ(EncodeSearchKeyword(keyword, "s"), "caf+" + c.sjis_keyword) << c.name;
    EXPECT_EQ(EncodeSearchKeyword(keyword, "e"), "caf+" + c.euc_keyword) << c.name;
  }
}

TEST(FolderKeywordOfTest, KeepsCharactersBeyondCp932AndRemovesTheMarks) {
  EXPECT_EQ(FolderKeywordOf("Pok&#xE9;mon: a/b;c &#x1F600;."), "Pok&#xE9;mon abc &#x1F600;");
}

}  // namespace
}  // namespace zarn
