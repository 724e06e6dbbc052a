#pragma once

#include "browser/lists/keep_going_flags.h"
#include "browser/lists/list_filter.h"
#include "browser/lists/list_model.h"
#include "browser/lists/prefetch_queue.h"
#include "browser/lists/visited_urls.h"

namespace vorlane {

// The main window's list state: the Top list `ListView3`, the Mid list `ListView2`, the Btm
// list `ListView1`, the prefetch queue, the series-mode visits, the keep-going flags and the
// three lists' filter. UI thread only (the queue locks itself). Owned by the main window.
struct UrlLists {
  ListModel top{TopListColumns()};
  ListModel mid{MidListColumns()};
  ListModel btm{BtmListColumns()};
  PrefetchQueue prefetch_queue;  // `PrefetchQueue`
  VisitedUrls visited_urls;      // `VisitedUrls`
  KeepGoingFlags flags;
  ListFilter filter;
};

}  // namespace vorlane
