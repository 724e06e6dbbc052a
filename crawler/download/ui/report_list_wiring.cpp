/*
 * Connects the signals of the list views and their menu actions to the command objects. The
 * handlers read the selected row when the event arrives, not when they are bound. Each connection
 * has the view or the menu as its context, so it ends with that object, while the commands are
 * captured by reference.
 */
#include "crawler/download/ui/report_list_wiring.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

#include "crawler/shell/ui/widget_factory.h"

namespace zarn {
namespace {

// Looks only at the menu's own actions, not at those in submenus, and does nothing when the name
// is absent. The name must be unique in the menu, because `fn` is moved away at the match.
template <typename Fn>
void OnMenuItem(QMenu* menu, const char* name, Fn fn) {
  for (QAction* action : menu->actions()) {
    if (action->objectName() == QLatin1String(name)) {
      QObject::connect(action, &QAction::triggered, menu, Guarded(std::move(fn)));
    }
  }
}

}  // namespace

void BindDownloadListView(ReportListView* view, DownloadListCommands& commands) {
  QObject::connect(view->header(), &QHeaderView::sectionClicked, view,
                   Guarded([&commands](int column) { commands.SortDownloads(column); }));
  QObject::connect(view, &QAbstractItemView::doubleClicked, view,
                   Guarded([view, &commands] { commands.OpenUrl(view->SelectedRow()); }));
}

void BindResumeListView(ReportListView* view, ResumeCommands& resume,
                        DownloadListCommands& commands) {
  QObject::connect(view->header(), &QHeaderView::sectionClicked, view,
                   Guarded([&commands](int column) { commands.SortResume(column); }));
  // The menu must already be a descendant of the view when this runs; otherwise only the sorting
  // gets connected.
  auto* menu = view->findChild<QMenu*>("PopupMenu2");
  if (!menu) return;
  // Mirroring a reorder resets the model, which clears the selection, so the returned row is
  // selected again and a repeated command moves the same entry on.
  OnMenuItem(menu, "N5", [view, &resume] {
    if (auto row = resume.MoveUp(view->SelectedRow())) view->SelectRow(*row);
  });
  OnMenuItem(menu, "N6", [view, &resume] {
    if (auto row = resume.MoveDown(view->SelectedRow())) view->SelectRow(*row);
  });
  OnMenuItem(menu, "N11", [view, &resume] { resume.DownloadRow(view->SelectedRow()); });
  OnMenuItem(menu, "N8", [view, &resume] { resume.OpenInBrowser(view->SelectedRow()); });
  OnMenuItem(menu, "N10", [view, &resume] { resume.DeleteRow(view->SelectedRow()); });
}

}  // namespace zarn
