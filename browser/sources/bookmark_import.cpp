#include "browser/sources/bookmark_import.h"

#include <system_error>

#include "browser/core/command_ids.h"
#include "browser/sources/internet_shortcut.h"
#include "common/cp932_text.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "common/text_helpers.h"
#include "platform/call_unless_stopped.h"
#include "platform/thread_priority.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

// A name kept short enough that, in UTF-8 and with ".url", it fits a file name.
constexpr std::size_t kNameBytes = common::kMaxNameBytes - 4;
// The status-bar panel of the notices.
constexpr int kNoticePanel = 4;

fs::path Name(const std::string& text) {
  return common::PathFromCp932(common::FitNameBytes(common::SafeFileName(text), kNameBytes));
}

bool Importable(const std::string& url) {
  for (const char* scheme : {"http://", "https://", "ftp://", "file://"}) {
    // Position 0 means the address begins with the scheme; one found later in the text does not
    // count.
    if (common::FindNoCase(url, scheme) == 0) return true;
  }
  return false;
}

}  // namespace

ImportCount ImportBookmarks(const std::vector<platform::BrowserProfileBookmarks>& profiles,
                            const fs::path& favourites) {
  ImportCount count;
  for (const platform::BrowserProfileBookmarks& profile : profiles) {
    ++count.profiles;
    if (!profile.readable) {
      ++count.unreadable;
      count.unreadable_labels.push_back(profile.label);
      continue;
    }
    for (const platform::BrowserBookmark& bookmark : profile.bookmarks) {
      if (!Importable(bookmark.url)) continue;
      fs::path folder = favourites / Name(profile.label);
      for (const std::string& level : bookmark.folders) folder /= Name(level);
      const std::string title = bookmark.title.empty() ? bookmark.url : bookmark.title;
      fs::path file = folder / Name(title);
      file += ".url";
      std::error_code error;
      if (fs::exists(file, error)) {
        ++count.kept;
        continue;
      }
      fs::create_directories(folder, error);
      if (common::WriteFileAtomic(file, ShortcutText(bookmark.url))) ++count.added;
    }
  }
  return count;
}

std::string ImportReport(const ImportCount& count) {
  if (count.profiles == 0) return common::Sj("取り込めるブックマークが見つかりません");
  std::string text =
      common::Sj("ブックマーク取り込み: ") + std::to_string(count.added) + common::Sj("件を追加");
  if (count.kept > 0) {
    text += common::Sj("、既存の") + std::to_string(count.kept) + common::Sj("件はそのまま");
  }
  if (count.unreadable > 0) {
    text +=
        common::Sj("、読めないプロファイル") + std::to_string(count.unreadable) + common::Sj("件");
    std::string labels;
    for (const std::string& label : count.unreadable_labels) {
      labels += (labels.empty() ? "" : common::Sj("、")) + label;
    }
    if (!labels.empty()) text += " (" + labels + ")";
  }
  return text;
}

BookmarkImport::BookmarkImport(Parts parts) : p_(std::move(parts)) {
  // The handler captures `this`, so the object must outlive any use of the command.
  p_.commands.SetHandler(cmd::kImportBookmarks, [this] { Execute(); });
}

void BookmarkImport::Execute() {
  p_.commands.SetEnabled(cmd::kImportBookmarks, false);
  p_.status.SetPanelText(kNoticePanel, common::Sj("ブックマークを取り込んでいます…"));
  p_.tasks.RemoveEnded();
  p_.tasks.Start("BookmarkImport", [this](const platform::StopToken& stop) {
    platform::LowerCurrentThreadPriority();
    const ImportCount count = ImportBookmarks(p_.bookmarks.ReadAll(stop.Flag()), p_.favourites);
    if (stop.StopRequested()) return;
    platform::CallUnlessStopped(p_.ui, stop, [&] {
      p_.status.SetPanelText(kNoticePanel, ImportReport(count));
      p_.commands.SetEnabled(cmd::kImportBookmarks, true);
    });
  });
}

}  // namespace vorlane
