#pragma once

#include <QTreeWidget>

#include "crawler/download/report_list.h"

namespace zarn {

// Shows `list` in `view` (the download list ListView1 or the resume list ListView3) and keeps
// it so: rows added, cells changed and the list emptied are mirrored as they happen. Changes
// after the view is gone are ignored. UI thread only.
void ShowReportList(QTreeWidget* view, ReportList& list);

}  // namespace zarn
