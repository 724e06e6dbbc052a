/*
 * Sorts links into pages and files by comparing the URL's type with a fixed list.
 */
#include "crawler/crawl/url_kind.h"

#include <string>

#include "common/url.h"

namespace zarn {

bool IsPageLikeUrl(std::string_view url) {
  const std::string type = common::UrlExt(url);
  for (const char* page : {"html", "htm", "ex", "jsp", "cfm", "php3", "php", "cgi"}) {
    if (type == page) return true;
  }
  return false;
}

}  // namespace zarn
