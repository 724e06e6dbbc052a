/*
 * Builds and delivers the messages about settings that cannot be kept, for a home folder that
 * takes no files and for single files that failed. Text is composed in CP932 for the message boxes
 * and converted to UTF-8 for the stream.
 */
#include "browser/shell/unsaved_settings.h"

#include <system_error>

#include "common/codeset.h"
#include "common/file_io.h"
#include "common/sj.h"

namespace vorlane {

std::string UnsavedSettingsText(const std::vector<std::filesystem::path>& failed) {
  std::string text = common::Sj(
      "次の設定ファイルに書き込めませんでした。\nこれらのファイルの設定は保存されていません。\n");
  // The heading already ends in a line break, so the first path's own break leaves an empty line
  // above the list.
  for (const std::filesystem::path& path : failed) text += "\n" + common::PathToCp932(path);
  return text;
}

bool FolderWritable(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / ".vorlane-write-test";
  if (!common::WriteFileAtomic(probe, "")) return false;
  std::error_code error;
  // The error code keeps remove from throwing; its result is ignored because the write has already
  // answered the question.
  std::filesystem::remove(probe, error);
  return true;
}

void ReportUnwritableHome(const std::filesystem::path& home, platform::Dialogs& dialogs,
                          std::ostream& err) {
  const std::string text =
      common::Sj(
          "ホームフォルダに書き込めません。\n設定、リスト、ログインなどはこの実行の間しか"
          "保たれず、終了すると失われます。\n\n") +
      common::PathToCp932(home);
  err << "vorlane: " << common::Cp932ToUtf8(text) << std::endl;
  dialogs.Message(text, platform::MessageKind::kError, platform::DialogButtons::kOk,
                  common::Sj("ホームフォルダ"));
}

void ReportUnsavedSettings(const std::vector<std::filesystem::path>& failed,
                           platform::Dialogs* window_dialogs, std::ostream& err) {
  if (failed.empty()) return;
  const std::string text = UnsavedSettingsText(failed);
  if (window_dialogs) {
    window_dialogs->Message(text, platform::MessageKind::kError, platform::DialogButtons::kOk,
                            common::Sj("設定の保存"));
  } else {
    err << "vorlane: " << common::Cp932ToUtf8(text) << std::endl;
  }
}

}  // namespace vorlane
