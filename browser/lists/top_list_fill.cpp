#include "browser/lists/top_list_fill.h"

#include "common/cp932_text.h"

namespace vorlane {
namespace {

std::string OrEmptyMark(const std::string& text) {
  return text.empty() ? std::string(kEmptyMark) : text;
}

}  // namespace

TopListFill::TopListFill(TopListParts parts, RunningListWork work)
    : parts_(parts),
      work_(std::move(work)),
      popmenu_on_rows_{parts.commands.IdOf("Action2"), parts.commands.IdOf("WEB1"),
                       parts.commands.IdOf("zarn2"), parts.commands.IdOf("N3")} {
  parts_.top.AddObserver(this);
}

TopListFill::~TopListFill() { parts_.top.RemoveObserver(this); }

void TopListFill::AddList3start() {
  parts_.flags.ClearAll();
  if (work_.stop_probe) work_.stop_probe();
  if (work_.stop_local_walk) work_.stop_local_walk();
  parts_.top.Clear();
  parts_.prefetch_queue.Clear();
}

void TopListFill::AddList3(const Listviewval3& r) {
  if (common::ContainsNoCase(r.Url, "http") && r.Url2 != kSeriesMark &&
      !parts_.visited.Contains(r.Url)) {
    parts_.prefetch_queue.PushIfAbsent(r.Url);
  }
  parts_.top.Append({std::to_string(parts_.top.RowCount()), OrEmptyMark(r.Url), OrEmptyMark(r.Url2),
                     OrEmptyMark(r.Ex), OrEmptyMark(r.Koushinbi), std::to_string(r.Jouhouryou),
                     OrEmptyMark(r.FileName)});
  ListView3Popmenu();
}

void TopListFill::AddList3end() {
  if (!parts_.top.Empty()) parts_.top.Select(0);
  AddList3endButton();
}

void TopListFill::AddList3endButton() {
  parts_.ui.Pause(2);
  CommandTable& c = parts_.commands;
  const ListModel& top = parts_.top;
  const bool has_rows = !top.Empty();
  for (const char* name :
       {"Button1", "Button2", "Button3", "Button4", "LsButton", "SpeedButton3"}) {
    c.SetEnabled(name, has_rows);
  }
  if (!has_rows) {
    for (const char* name : {"Action17", "Action18", "Action19", "Action20", "Action28"}) {
      c.SetEnabled(name, false);
    }
    return;
  }
  const long n = static_cast<long>(top.RowCount());
  // With rows but none selected, no move has a row to start from.
  const std::optional<std::size_t> selected = top.Selected();
  const bool has_selection = selected.has_value();
  const long s = has_selection ? static_cast<long>(*selected) : 0;
  c.SetEnabled("Action18", has_selection && s >= 1);
  c.SetEnabled("Action19", has_selection && n > 1 && s < n - 1);
  c.SetEnabled("Action17", has_selection && s - 30 >= 0);
  c.SetEnabled("Action20", has_selection && s + 30 < n);
  const std::string& first_ex = top.Cell(0, kTopEx);
  c.SetEnabled("Action28", !first_ex.empty());
}

void TopListFill::ListView3Popmenu() {
  CommandTable& c = parts_.commands;
  const bool has_rows = !parts_.top.Empty();
  for (CommandTable::Id id : popmenu_on_rows_) c.SetEnabled(id, has_rows);
  if (!has_rows) {
    for (const char* name : {"N1", "N2", "N4"}) c.SetEnabled(name, false);
  }
}

void TopListFill::SelectionChanged() {
  CommandTable& c = parts_.commands;
  const std::optional<std::size_t> selected = parts_.top.Selected();
  if (!selected) {
    for (const char* name : {"N1", "N2", "N4"}) c.SetEnabled(name, false);
    return;
  }
  const bool heading = IsHeading(parts_.top.Cell(*selected, kTopFileName));
  c.SetEnabled("N1", !heading);
  c.SetEnabled("N2", heading);
  c.SetEnabled("N4", true);
}

void TopListFill::N1() {
  const std::optional<std::size_t> row = parts_.top.Selected();
  if (!row) return;
  const std::string& name = parts_.top.Cell(*row, kTopFileName);
  if (name.find(kHeadingMark) == std::string::npos) {
    parts_.top.SetCell(*row, kTopFileName, std::string(kHeadingMark) + name);
  }
  CommandTable& c = parts_.commands;
  const bool n1 = c.Enabled("N1");
  c.SetEnabled("N1", c.Enabled("N2"));
  c.SetEnabled("N2", n1);
}

void TopListFill::N2() {
  const std::optional<std::size_t> row = parts_.top.Selected();
  if (!row) return;
  std::string name = parts_.top.Cell(*row, kTopFileName);
  for (std::size_t at = name.find(kHeadingMark); at != std::string::npos;
       at = name.find(kHeadingMark, at)) {
    name.erase(at, kHeadingMark.size());
  }
  parts_.top.SetCell(*row, kTopFileName, name);
  CommandTable& c = parts_.commands;
  const bool n1 = c.Enabled("N1");
  c.SetEnabled("N1", c.Enabled("N2"));
  c.SetEnabled("N2", n1);
}

}  // namespace vorlane
