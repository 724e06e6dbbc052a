#pragma once

#include <QTreeWidget>

namespace zarn {

// The report-style lists of the window with their columns: the download list ListView1 and
// the resume list ListView3. Their rows are filled by the download engine. UI thread only;
// the caller owns the widget.
QTreeWidget* MakeDownloadList();
QTreeWidget* MakeResumeList();

}  // namespace zarn
