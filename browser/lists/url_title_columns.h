#pragma once

#include "browser/lists/navigation/list_navigation_host.h"
#include "browser/lists/top_row.h"

namespace vorlane {

// Where a list keeps a row's address and its title: what list files save and moves carry.
struct UrlTitleColumns {
  int url;
  int title;
};

inline UrlTitleColumns UrlTitleColumnsOf(ListId list) {
  switch (list) {
    case ListId::kTop:
      return {kTopUrl, kTopFileName};
    case ListId::kMid:
      return {kMidUrl, kMidFileName};
    case ListId::kBtm:
      break;
  }
  return {kBtmUrl, kBtmFileName};
}

}  // namespace vorlane
