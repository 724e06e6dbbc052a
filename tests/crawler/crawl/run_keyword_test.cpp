/*
 * Checks how a search keyword is encoded for an engine and how a folder name is made from a
 * keyword.
 */
#include "crawler/crawl/run_keyword.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

// Hexadecimal D55C is 54620 in decimal, the number inside the percent-encoded reference.
TEST(EncodeSearchKeywordTest, ACharacterTheEngineCodeSetLacksGoesAsItsReference) {
  EXPECT_EQ(EncodeSearchKeyword("&#xD55C;", "s"), "%26%2354620%3B");
  EXPECT_EQ(EncodeSearchKeyword("&#xD55C;", "e"), "%26%2354620%3B");
  EXPECT_EQ(EncodeSearchKeyword("&#xD55C;", "u"), "%ED%95%9C");
}

TEST(FolderKeywordOfTest, KeepsCharactersBeyondCp932AndRemovesTheMarks) {
  EXPECT_EQ(FolderKeywordOf("Pok&#xE9;mon: a/b;c &#x1F600;."), "Pok&#xE9;mon abc &#x1F600;");
}

}  // namespace
}  // namespace zarn
