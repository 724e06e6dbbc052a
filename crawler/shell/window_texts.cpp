/*
 * Builds the window's captions; RunCaption goes through DisplayKeyword, so the caption and any
 * displayed keyword treat ideographic spaces alike.
 */
#include "crawler/shell/window_texts.h"

#include "common/cp932_text.h"
#include "common/sj.h"

namespace zarn {

std::string RestCaption() { return common::Sj("ZARN　Tidecrest"); }

std::string DisplayKeyword(const std::string& keyword) {
  return common::ReplaceAllNoCase(keyword, common::Sj("　"), " ");
}

std::string RunCaption(const std::string& keyword) {
  return DisplayKeyword(keyword) + "   ZARN Tidecrest";
}

}  // namespace zarn
