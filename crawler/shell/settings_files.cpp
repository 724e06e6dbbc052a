/*
 * Moves an unreadable settings file out of the way and words the messages about settings that
 * could not be read or saved. The main window model decides when to call these and shows the
 * texts; nothing here opens a dialog.
 */
#include "crawler/shell/settings_files.h"

#include <system_error>

#include "common/file_io.h"
#include "common/sj.h"

namespace zarn {

std::optional<std::filesystem::path> MoveBrokenFileAside(const std::filesystem::path& file,
                                                         const std::string& stamp) {
  const std::string base = file.filename().string() + ".broken-" + stamp;
  std::error_code ec;
  // Tries the plain name first, then "-2" up to "-99"; when all 99 are taken, the file stays where
  // it is.
  for (int n = 1; n < 100; ++n) {
    const std::filesystem::path target =
        file.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
    // A rename can replace an existing file, so taken names are skipped. A symbolic link with a
    // missing target counts as absent for exists, hence the second test.
    if (std::filesystem::exists(target, ec) || std::filesystem::is_symlink(target, ec)) continue;
    std::filesystem::rename(file, target, ec);
    // A failed rename ends the search; only a taken name leads to the next number.
    if (ec) return std::nullopt;
    return target;
  }
  return std::nullopt;
}

// The ending must match what really happened: either the file was moved and new settings will be
// saved, or it stayed and they will not.
std::string BrokenSettingsMessage(const std::filesystem::path& file,
                                  const std::optional<std::filesystem::path>& moved_to) {
  std::string text = common::PathToCp932(file) + common::Sj(" を読めませんでした。\n");
  if (moved_to) {
    text += common::Sj("このファイルは ") + common::PathToCp932(*moved_to) +
            common::Sj(" に移しました。\n設定は初期値で始まり、終了時に新しく保存されます。");
  } else {
    text += common::Sj("このファイルを移すこともできなかったため、設定は保存されません。");
  }
  return text;
}

// Adds one line per path; WriteSettingsFiles calls it only with at least one.
std::string UnwrittenSettingsMessage(const std::vector<std::filesystem::path>& files) {
  std::string text = common::Sj("次のファイルに設定を保存できませんでした。変更は失われます。");
  for (const std::filesystem::path& file : files) text += "\n" + common::PathToCp932(file);
  return text;
}

std::string PowerOffRefusedMessage(const std::filesystem::path& file) {
  return common::PathToCp932(file) +
         common::Sj(" に設定を保存できなかったため、電源を切りませんでした。");
}

}  // namespace zarn
