/*
 * Loads list files into the Top list and writes the lists out as list files. The ways of opening a
 * list meet in ListFileOpen, which hands the rows one by one to the list fill between BeginList
 * and EndList; the saves build their whole text with BuildText before they write. Both loops let
 * UI events run after each row, and those events may change a list, stop a load or destroy this
 * object. So a liveness watch is taken before the loop and tested before any member is used again.
 */
#include "browser/lists/list_files.h"

#include <system_error>

#include "browser/core/command_ids.h"
#include "browser/lists/list_file.h"
#include "browser/lists/url_title_columns.h"
#include "common/codeset.h"
#include "common/cp932_text.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "common/text_helpers.h"

namespace vorlane {
namespace {

const std::string& CsvFilter() { return common::Sj("csvファイル (*.csv)"); }

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The title part of a quick-save name, cut so that "L_" + it + ".csv" fits one name on disk.
std::string FittedTitle(const std::string& title) {
  // The 6 bytes of "L_.csv" are taken off the limit, and what remains is the room for the title.
  return common::FitNameBytes(title, common::kMaxNameBytes - std::string_view("L_.csv").size());
}

}  // namespace

ListFiles::ListFiles(Parts parts) : p_(std::move(parts)) {
  // A caller that gives no clock gets the real one; a given clock makes the date and time in
  // quick-save names predictable.
  if (!p_.now) p_.now = [] { return common::Now(); };
}

// Absolute paths, such as those the open dialog returns, pass through unchanged; "Vn_sh.csv" or
// "Listdata/x.csv" is joined to the working directory.
std::filesystem::path ListFiles::Resolve(const std::string& path) const {
  const std::filesystem::path p = common::PathFromCp932(path);
  return p.is_absolute() ? p : p_.working_dir / p;
}

ListModel& ListFiles::List(ListId list) {
  switch (list) {
    case ListId::kTop:
      return p_.lists.top;
    case ListId::kMid:
      return p_.lists.mid;
    case ListId::kBtm:
      break;
  }
  return p_.lists.btm;
}

// The path is checked before BeginList, so an empty path or a missing file leaves the Top list,
// the box and its history as they were.
void ListFiles::ListFileOpen(const std::string& path) {
  if (path.empty()) return;
  const std::filesystem::path file = Resolve(path);
  if (!IsFile(file)) return;
  p_.fill.BeginList();
  // The box and its history take the path as it was given, not the resolved one. The search-engine
  // list is recognised by its exact name, so the same file opened by its full path does enter the
  // history.
  if (path != kSearchEngineListFile) {
    p_.list_file_box.SetText(path);
    p_.list_file_box.RecordInHistory();
  }
  const std::optional<std::string> bytes = common::ReadWholeFile(file);
  if (!bytes) return;  // unreadable: the command ends without a word
  const ListFileRows read = ReadListFileRows(*bytes);
  const common::LivenessWatch alive = liveness_.Watch();
  KeepGoingFlags& flags = p_.lists.flags;
  flags.ListLoadGoing = true;
  for (const ListFileRow& row : read.rows) {
    // The flag is tested at the top of each row, after the previous row's events and the liveness
    // test that follows them.
    if (!flags.ListLoadGoing) return;  // another list or the window's close stopped it
    p_.fill.AddRow(TopRow{.Url = row.url, .FileName = row.title});
    p_.ui.ProcessEventsNowAndThen();
    if (!alive.Alive()) return;
  }
  // The events after the last row come after the loop's own test and can clear the flag too, hence
  // this second test before EndList.
  if (!flags.ListLoadGoing || !read.complete) return;  // the list stays unfinished
  flags.ListLoadGoing = false;
  p_.fill.EndList();
}

void ListFiles::ChooseAndOpenList() {
  const std::optional<std::filesystem::path> chosen =
      p_.dialogs.ChooseOpenFile(common::Sj("リストを開く"), p_.working_dir, CsvFilter());
  if (chosen) ListFileOpen(common::PathToCp932(*chosen));
}

void ListFiles::OpenListFromBox() { ListFileOpen(p_.list_file_box.Text()); }

void ListFiles::OpenSearchEngineList() { ListFileOpen(kSearchEngineListFile); }

// Appends to `text`, one line a row. After false the caller must return at once without touching a
// member, as the object is gone.
bool ListFiles::BuildText(ListId list, std::string& text) {
  const UrlTitleColumns columns = UrlTitleColumnsOf(list);
  const common::LivenessWatch alive = liveness_.Watch();
  ListModel& model = List(list);
  // The events let through may change the list: its size is read again for every row.
  for (std::size_t row = 0; row < model.RowCount(); ++row) {
    text += ListFileLine(model.Cell(row, columns.url), model.Cell(row, columns.title));
    p_.ui.ProcessEventsNowAndThen();
    if (!alive.Alive()) return false;
  }
  return true;
}

void ListFiles::SaveFailed(const std::string& path) {
  p_.status.SetPanelText(4, common::Sj("リストを保存できませんでした: ") + path);
}

void ListFiles::SaveList(ListId list) {
  if (List(list).Empty()) return;
  std::optional<std::filesystem::path> chosen =
      p_.dialogs.ChooseSaveFile(common::Sj("リストを保存"), p_.working_dir, CsvFilter());
  if (!chosen) return;
  // A name typed without an extension gets ".csv"; any other extension the user typed is kept.
  if (!chosen->has_extension()) chosen->replace_extension(".csv");
  std::string text;
  if (!BuildText(list, text)) return;
  if (!common::WriteFileAtomic(*chosen, text)) SaveFailed(common::PathToCp932(*chosen));
}

// If cleaning and fitting leave the title as "News", the name is "L_News.csv". The date and time
// of the other form go through CleanFileName as well, since their separators need not be legal in
// a file name.
std::string ListFiles::QuickSaveName(std::string_view first_title, common::DateTime now) {
  const std::string cleaned = common::CleanFileName(first_title);
  if (cleaned.empty() || cleaned == kEmptyMark) {
    return "VN" +
           common::CleanFileName(common::FormatShortDate(now) + common::FormatLongTime(now)) +
           ".csv";
  }
  // The cut comes after both cleaning steps, so neither can lengthen the title beyond the room
  // worked out for it.
  return "L_" + FittedTitle(common::SafeFileName(cleaned)) + ".csv";
}

void ListFiles::QuickSaveTop() {
  ListModel& top = p_.lists.top;
  if (top.Empty()) return;
  // The name is fixed before BuildText lets events run, so a change to the first row meanwhile
  // does not alter it. The path stays relative, for example "Listdata/L_News.csv", and that form
  // is what goes into the box and the failure message.
  const std::string path =
      std::string(kQuickSaveFolder) + "/" + QuickSaveName(top.Cell(0, kTopFileName), p_.now());
  std::error_code error;
  const std::filesystem::path folder = p_.working_dir / kQuickSaveFolder;
  // The error code is not looked at: the directory test that follows decides, which covers a
  // folder that existed already as well as one that could not be made.
  std::filesystem::create_directory(folder, error);
  if (!std::filesystem::is_directory(folder, error)) return SaveFailed(path);
  std::string text;
  if (!BuildText(ListId::kTop, text)) return;
  if (!common::WriteFileAtomic(Resolve(path), text)) return SaveFailed(path);
  // Reached only after a successful write, so the history gets no entry for a failed quick save.
  // The settings are written last, once the box holds the new path.
  p_.list_file_box.SetText(path);
  p_.list_file_box.RecordInHistory();
  p_.write_settings();
}

// The handlers capture `this`, so they must not run once this object is gone.
void ListFiles::AttachCommands(CommandTable& commands) {
  commands.SetHandler(cmd::kOpenList, [this] { ChooseAndOpenList(); });
  commands.SetHandler(cmd::kSaveTopList, [this] { SaveList(ListId::kTop); });
  commands.SetHandler(cmd::kSaveMidList, [this] { SaveList(ListId::kMid); });
  commands.SetHandler(cmd::kSaveBtmList, [this] { SaveList(ListId::kBtm); });
  commands.SetHandler(cmd::kSearchEngines, [this] { OpenSearchEngineList(); });
  commands.SetHandler(cmd::kQuickSave, [this] { QuickSaveTop(); });
}

}  // namespace vorlane
