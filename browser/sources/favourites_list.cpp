#include "browser/sources/favourites_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <system_error>

#include "browser/lists/top_row.h"
#include "browser/sources/internet_shortcut.h"
#include "common/cp932_text.h"
#include "common/file_io.h"
#include "common/ini_file.h"
#include "common/sj.h"
#include "common/text_helpers.h"
#include "common/url.h"
#include "platform/failure_log.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRecordSection = "VrnkInternetShortcut";
constexpr std::string_view kSeparatorName = "_Vn_dir10_";
constexpr std::string_view kShortcutSuffix = ".url";

using FolderId = std::pair<dev_t, ino_t>;

void Collect(const fs::path& folder, std::set<FolderId>& walked, std::vector<fs::path>& out) {
  struct stat st {};
  // stat follows symbolic links, so a link yields the device and inode of its target. A pair
  // already in `walked` ends the descent, which also stops a link that points back to a parent
  // from recursing without end.
  if (::stat(folder.c_str(), &st) != 0 || !walked.insert({st.st_dev, st.st_ino}).second) return;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code kind_error;
    if (it->is_directory(kind_error)) {
      // A folder such as "v1.2" is passed over with all it holds. Folders are tested before the
      // suffix, so one named "old.url" is not taken for a bookmark either.
      if (name.find('.') == std::string::npos) Collect(it->path(), walked, out);
    } else if (name.find(kShortcutSuffix) != std::string::npos) {
      out.push_back(it->path());
    }
  }
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search goes on behind the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty, or the loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The name of a favourite's visit record in "Fvdata" (without ".url"): its display name with
// every separator spelled out.
std::string RecordName(std::string display_name) {
  // "news/daily" becomes "news_Vn_dir10_daily", which keeps all records as plain files in one
  // folder. A search by bytes is enough here, because "/" is never the second byte of a CP932
  // character.
  return ReplaceAll(std::move(display_name), "/", kSeparatorName);
}

}  // namespace

std::vector<fs::path> EnumFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::set<FolderId> walked;
  Collect(folder, walked, files);
  return files;
}

FavouritesList::FavouritesList(Parts parts) : p_(std::move(parts)) {}

void FavouritesList::ListFavourites() {
  p_.fill.BeginList();
  p_.host.ApplyLayout(FavouritesLayout());
  p_.flags.FavouritesGoing = true;
  const std::vector<fs::path> files = EnumFiles(p_.favourites);
  std::error_code error;
  fs::create_directories(VisitFolder(), error);
  if (!fs::is_directory(VisitFolder(), error)) return;
  std::string prefix = common::PathToCp932(p_.favourites);
  while (prefix.ends_with('/')) prefix.pop_back();
  prefix += '/';
  for (const fs::path& file : files) {
    if (!p_.flags.FavouritesGoing) return;
    const std::optional<std::string> url = ReadShortcutUrl(file);
    if (url) {
      std::string name = common::PathToCp932(file);
      if (common::FindNoCase(name, prefix) == 0) name.erase(0, prefix.size());
      name = common::ReplaceAllNoCase(name, kShortcutSuffix, "");
      const fs::path record =
          VisitFolder() / common::PathFromCp932(RecordName(name) + std::string(kShortcutSuffix));
      std::string date;
      int count = 0;
      if (fs::exists(record, error)) {
        const common::IniFile visits(record);
        date = visits.ReadString(kRecordSection, "VrnK_date", "-");
        count = visits.ReadInteger(kRecordSection, "VrnK_count", 0);
      }
      if (name.find('/') != std::string::npos) name = std::string(kBelowRootMark) + name;
      const std::string target = url->empty() ? std::string("about:blank") : *url;
      p_.fill.AddRow({.Url = target,
                      .Url2 = std::string(kFavouriteMark),
                      .Ex = common::UrlExt(target),
                      .Date = date.empty() ? std::string(kEmptyMark) : date,
                      .Size = count,
                      .FileName = name});
    }
    const common::LivenessWatch alive = liveness_.Watch();
    p_.ui.ProcessEventsNowAndThen();
    if (!alive.Alive()) return;
  }
  if (p_.flags.FavouritesGoing) p_.fill.EndList();
}

void FavouritesList::RecordFavouriteVisit(const std::string& display_name) {
  const std::string name = ReplaceAll(RecordName(display_name), kBelowRootMark, "");
  std::error_code error;
  fs::create_directories(VisitFolder(), error);
  common::IniFile record(VisitFolder() /
                         common::PathFromCp932(name + std::string(kShortcutSuffix)));
  record.WriteInteger(kRecordSection, "VrnK_count",
                      record.ReadInteger(kRecordSection, "VrnK_count", 0) + 1);
  record.WriteString(kRecordSection, "VrnK_date", p_.host.Today());
  if (!record.Save()) {
    platform::WriteFailure(p_.failure_log, "favourites",
                           "cannot write the visit record of " + name);
  }
}

std::vector<std::string> FavouritesList::Subfolders() const {
  std::vector<std::string> names;
  std::error_code error;
  fs::recursive_directory_iterator it(p_.favourites, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code kind_error;
    // Linked folders are not offered, though `Collect` does walk into them.
    if (it->is_directory(kind_error) && !it->is_symlink(kind_error)) {
      names.push_back(common::PathToCp932(fs::relative(it->path(), p_.favourites, kind_error)));
    }
  }
  // Directory iteration has no set order, so sorting gives the dialog a steady list.
  std::sort(names.begin(), names.end());
  return names;
}

bool FavouritesList::AddBookmark(const std::string& url, const std::string& title) {
  if (url.empty()) return false;
  const std::optional<FavouriteChoice> choice =
      p_.prompt.Ask(common::CleanFileName(title), Subfolders());
  if (!choice) return false;
  // Every level of the subfolder is one clean name inside the favourites folder.
  fs::path folder = p_.favourites;
  std::string level;
  const std::string subfolder = choice->subfolder + "/";
  for (char c : subfolder) {
    if (c != '/' && c != '\\') {
      level += c;
    } else if (!level.empty()) {
      folder /= common::PathFromCp932(common::SafeFileName(level));
      level.clear();
    }
  }
  const fs::path file = folder / common::PathFromCp932(common::SafeFileName(choice->name) + ".url");
  std::error_code error;
  if (fs::exists(file, error) &&
      p_.dialogs.Message(common::Sj("同じ名前のお気に入りがあります。上書きしますか"),
                         platform::MessageKind::kConfirmation,
                         platform::DialogButtons::kYesNo) == platform::DialogAnswer::kNo) {
    return false;
  }
  fs::create_directories(folder, error);
  return common::WriteFileAtomic(file, ShortcutText(url));
}

}  // namespace vorlane
