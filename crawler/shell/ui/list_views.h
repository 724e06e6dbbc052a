#pragma once

#include "crawler/download/ui/report_list_view.h"

namespace zarn {

// The report-style lists of the window with their columns: the download list ListView1 and
// the resume list ListView3. Their rows are filled by the download engine. UI thread only;
// the caller owns the widget.
ReportListView* MakeDownloadList();
ReportListView* MakeResumeList();

}  // namespace zarn
