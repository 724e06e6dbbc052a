/*
 * Offers a folder or file choice and fills the Top list from a folder walk on a background worker.
 * A chosen folder begins a new list and starts the walk; a chosen file goes to the page navigator
 * instead. The worker gathers entries in a batch of its own and touches the list only through
 * synchronised calls, which look at the stop token again before they write. The closing step comes
 * after the last batch, and only when no stop was requested.
 */
#include "browser/harvest/local_file_list.h"

#include <chrono>
#include <system_error>

#include "browser/lists/top_row.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "platform/call_unless_stopped.h"
#include "platform/thread_priority.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

// Rows go to the list in batches, so that a folder of many files does not cost a synchronised
// call per file, yet often enough that the user sees them arrive.
constexpr std::size_t kBatchRows = 128;
constexpr std::chrono::milliseconds kBatchTime{100};

}  // namespace

LocalFileList::LocalFileList(Parts parts) : p_(std::move(parts)) {}

void LocalFileList::ListLocalFiles() {
  std::error_code error;
  fs::path last = common::PathFromCp932(p_.settings.local_start_folder);
  if (p_.settings.local_start_folder.empty() || !fs::is_directory(last, error)) last = p_.home;
  const std::optional<fs::path> chosen =
      p_.dialogs.ChooseFolderOrFile(common::Sj("フォルダの選択"), last);
  if (!chosen) return;
  std::string path = common::PathToCp932(*chosen);
  while (path.size() > 1 && path.ends_with('/')) path.pop_back();
  std::string choice = path;
  if (path.size() > 3) {
    p_.url_box.SetText(path + "/");
    choice = path + "/";
  }
  if (fs::is_directory(common::PathFromCp932(choice), error)) {
    p_.fill.BeginList();
    ListFolderFiles(choice);
    return;
  }
  // The same limit as above, so only a slash added there is taken off: "/tmp/a.txt/" becomes
  // "/tmp/a.txt" again.
  if (choice.size() > 3) choice.pop_back();
  if (fs::is_regular_file(common::PathFromCp932(choice), error)) p_.pages.UrlNav(choice);
}

void LocalFileList::ListFolderFiles(const std::string& folder) {
  p_.navigation.SetCurrentLocalFolder(folder);
  p_.settings.local_start_folder = folder;
  p_.list_work.RemoveEnded();
  // The file types and the start path are copied into the worker here, so a later change of the
  // settings does not reach a walk under way.
  p_.list_work.Start("TSearch1", [this, &ui = p_.ui, wanted = p_.settings.local_file_types,
                                  root = common::PathFromCp932(folder)](
                                     const platform::StopToken& stop) {
    platform::LowerCurrentThreadPriority();
    std::vector<FoundEntry> batch;
    auto since = std::chrono::steady_clock::now();
    const auto flush = [&] {
      if (batch.empty()) return;
      platform::CallUnlessStopped(ui, stop, [&] {
        if (!stop.StopRequested()) AddFileRows(batch);
      });
      batch.clear();
      since = std::chrono::steady_clock::now();
    };
    FolderWalk walk(
        wanted, [&] { return stop.StopRequested(); },
        [&](FoundEntry entry) {
          batch.push_back(std::move(entry));
          // The time is looked at only when an entry arrives, so rows of a slow folder wait for
          // the next entry or for the flush after the walk.
          if (batch.size() >= kBatchRows || std::chrono::steady_clock::now() - since > kBatchTime)
            flush();
        });
    walk.Walk(root);
    flush();
    platform::CallUnlessStopped(ui, stop, [&] {
      if (!stop.StopRequested()) WalkFinished();
    });
  });
}

void LocalFileList::AddFileRows(const std::vector<FoundEntry>& rows) {
  for (const FoundEntry& row : rows) {
    // The ID is the row count before the append: the first row of an empty list gets "0", the next
    // "1".
    const std::string id = std::to_string(p_.top.RowCount());
    p_.top.Append({id, row.url, kEmptyMark, kEmptyMark, kEmptyMark, "0", row.file_name});
  }
}

void LocalFileList::WalkFinished() {
  p_.fill.UpdateTopListMenu();
  p_.fill.EndList();
}

}  // namespace vorlane
