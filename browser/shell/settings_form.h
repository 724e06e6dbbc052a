#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "browser/core/memo_lines.h"
#include "browser/lists/list_filter.h"
#include "browser/prefetch/prefetch_settings.h"
#include "platform/failure_log.h"

namespace vorlane {

// What the settings dialog "VorLane設定" shows and edits, as plain values: the widgets show
// these and write their changes back into them. Texts are CP932; a memo is its lines.
struct SettingsForm {
  struct AvoidGroup {
    bool on = false;
    std::string text;                // the extension edit: comma text
    std::vector<std::string> lines;  // a word or URL memo: one entry per line
  };
  struct ListPage {
    AvoidGroup extensions;
    AvoidGroup words;
    AvoidGroup urls;
  };
  std::array<ListPage, 3> lists;      // indexed by FilteredList
  AvoidGroup required_urls;           // the Top list's 必須URL
  std::vector<std::string> moonlist;  // the lines of "Vn_sh.csv"
  std::vector<std::string> rss;       // the feed list
  bool prefetch_on = false;           // 先読みをする
  bool pages_only = false;            // 文章のみ
  int prefetch_threads = 1;           // スレッド数, 1 to 15
  int prefetch_window = 10;           // 先読み件数, 1 to 100
  bool session_restore = true;        // 終了時のリストを次回の起動で戻す
  int list_font = 8;                  // リストフォントサイズ, 8 to 72
};

// What the settings dialog stores when it is confirmed.
struct SettingsFormResult {
  FilterRules filters;
  std::vector<std::string> rss;
  PrefetchSettings prefetch;
  int list_font = 9;
  bool session_restore = true;
};

// The settings the dialog shows, as they stand when it opens.
struct SettingsFormSource {
  const FilterRules& filters;
  const std::vector<std::string>& rss;
  const PrefetchSettings& prefetch;
  int list_font;
  std::filesystem::path moonlist_file;  // "Vn_sh.csv"
  bool session_restore = true;
};

// Fills the form on showing the dialog. The Moonlist memo keeps what it held when the file
// cannot be read; spin values outside their range show as the nearest bound.
void LoadSettingsForm(SettingsForm& form, const SettingsFormSource& source);

// The confirmed form: writes the Moonlist memo into `moonlist_file` (a write error goes to `log`,
// standard error when null, as the dialog reports none) and returns the values to store.
// Extension edits are read as comma text; every memo line is an entry, empty lines included.
SettingsFormResult StoreSettingsForm(const SettingsForm& form,
                                     const std::filesystem::path& moonlist_file,
                                     platform::FailureLog* log = nullptr);

}  // namespace vorlane
