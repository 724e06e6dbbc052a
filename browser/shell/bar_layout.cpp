/*
 * Builds the default menus, tool bar and popup menus, and turns a layout into text and back.
 * `WriteBarLayout` emits the version line, the menus with their items, then the tool bar;
 * `ReadBarLayout` accepts the sections only in that order and adds each item to the section opened
 * last. Reading is all or nothing: a line that does not fit, or a command that is not an action of
 * the table, discards the whole layout. Captions are UTF-8 literals here and pass through
 * `common::Sj` on their way into an item or menu.
 */
#include "browser/shell/bar_layout.h"

#include "browser/core/command_ids.h"
#include "common/sj.h"

namespace vorlane {
namespace {

// The reader compares the whole line, so changing the number makes it refuse every file written
// with the old one.
constexpr std::string_view kVersionLine = "VorlaneBars 1";

BarItem Item(std::string_view command, const char* caption_utf8 = "") {
  return BarItem{std::string(command), common::Sj(caption_utf8)};
}
BarItem Separator() { return BarItem{}; }

// A popup menu's items: command ids, "-" for a separator.
constexpr std::string_view kSep = "-";
std::vector<std::string> Ids(std::initializer_list<std::string_view> ids) {
  return {ids.begin(), ids.end()};
}

// Tabs and line breaks would break the line format; captions never need them.
std::string CleanField(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Working byte by byte cannot damage a double-byte character, because trail bytes in CP932
    // start at 0x40, above these three.
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

// Empty fields are kept, so an `item` line with an empty caption still has its three fields and
// reads back.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

BarLayout DefaultBarLayout() {
  BarLayout layout;
  layout.menus = {
      {common::Sj("ファイル(&Z)"),
       {Item(cmd::kOpenList, "リストを開く(&Z)"), Item(cmd::kSaveTopList, "リストを保存Top(&T)"),
        Item(cmd::kSaveMidList, "リストを保存Mid(&M)"),
        Item(cmd::kSaveBtmList, "リストを保存Btm(&B)"), Separator(),
        Item(cmd::kOpenLocalPage, "WEBページを開く(&W)"),
        Item(cmd::kSavePage, "Webページを保存(&E)"), Separator(),
        Item(cmd::kPageSetup, "ページ設定(&Y)"), Item(cmd::kPrint, "印刷(&X)"),
        Item(cmd::kPrintPreview, "印刷プレビュー(&V)"), Separator(),
        Item(cmd::kClose, "閉じる(&U)")}},
      {common::Sj("編集(&Y)"),
       {Item(cmd::kCopy, "コピー(&Z)"), Item(cmd::kSelectAll, "全て選択(&Y)"), Separator(),
        Item(cmd::kFindInPage, "このページの検索(&X)")}},
      {common::Sj("表示(&U)"),
       {Item(cmd::kViewSource, "ソース表示(&Z)"), Item(cmd::kProperties, "プロパティ(&Y)")}},
      {common::Sj("設定(&X)"),
       {Item(cmd::kSettings, "VorLane設定(&L)"), Item(cmd::kSiteSettings),
        Item(cmd::kCustomizeBars, "バーカスタマイズ(&Z)"), Item(cmd::kEngineSettings, "IE設定(&I)"),
        Separator(), Item(cmd::kClearUrlHistory, "URL履歴消去(&U)"),
        Item(cmd::kClearKeywordHistory, "キーワード履歴消去(&Y)"),
        Item(cmd::kClearBrowsingHistory, "履歴削除(&X)"),
        Item(cmd::kImportBookmarks, "ブックマーク取り込み(&B)")}},
      {common::Sj("ヘルプ(&W)"),
       {Item(cmd::kHelp, "ヘルプ(&Z)"), Separator(), Item(cmd::kAbout, "バージョン情報(&Y)")}},
  };
  layout.toolbar = {
      Item(cmd::kListBack30, "30件戻る(&3)"),
      Item(cmd::kListBack, "リストを戻る(&S)"),
      Item(cmd::kListForward, "リストを進む(&T)"),
      Item(cmd::kListForward30, "30件進む(&0)"),
      Separator(),
      Item(cmd::kPageBack, "戻る(&U)"),
      Item(cmd::kPageForward, "進む(&V)"),
      Item(cmd::kRefresh, "更新(&W)"),
      Separator(),
      Item(cmd::kFavouritesList, "お気に入り(&X)"),
      Item(cmd::kHistoryList, "履歴(&O)"),
      Item(cmd::kSearchEngines),
      Item(cmd::kLocalFilesList, "何でもリスト(&P)"),
      Item(cmd::kProbePages, "ページ探査(&M)"),
      Item(cmd::kMarker, "マーカー(&N)"),
      Item(cmd::kOpenInDefaultBrowser, "標準ソフト(&Y)"),
      Item(cmd::kMail, "メール(&R)"),
      Item(cmd::kPageSearch),
      Item(cmd::kRssList),
      Item(cmd::kToggleLists, "リスト隠／戻す(&L)"),
  };
  return layout;
}

std::vector<PopupMenuDef> PopupMenus() {
  return {
      {"PopupMenu3", Ids({cmd::kTopFromMid, cmd::kTopFromBtm, kSep, cmd::kAddHeading,
                          cmd::kRemoveHeading, cmd::kTopToWebPage, kSep, cmd::kTopToCrawler, kSep,
                          cmd::kClearTopList, cmd::kDeleteTopRow})},
      {"PopupMenu2",
       Ids({cmd::kMidRowToTop, cmd::kMidAllToTop, cmd::kMidAllAddToTop, kSep, cmd::kMidToCrawler})},
      {"PopupMenu1",
       Ids({cmd::kBtmRowToTop, cmd::kBtmAllToTop, cmd::kBtmAllAddToTop, kSep, cmd::kBtmToCrawler})},
  };
}

std::string WriteBarLayout(const BarLayout& layout) {
  std::string out(kVersionLine);
  out += "\r\n";
  // Used for the menus and the tool bar alike, so both have the same item lines.
  auto write_items = [&out](const std::vector<BarItem>& items) {
    for (const BarItem& item : items) {
      if (item.IsSeparator()) {
        out += "sep\r\n";
      } else {
        out += "item\t" + CleanField(item.command) + "\t" + CleanField(item.caption) + "\r\n";
      }
    }
  };
  for (const MenuDef& menu : layout.menus) {
    out += "menu\t" + CleanField(menu.caption) + "\r\n";
    write_items(menu.items);
  }
  // Written even when the tool bar is empty, since the reader refuses a text without this line.
  out += "toolbar\r\n";
  write_items(layout.toolbar);
  return out;
}

std::optional<BarLayout> ReadBarLayout(std::string_view text, const CommandTable& commands) {
  BarLayout layout;
  // Null until the first `menu` or `toolbar` line, so an item or separator before either is
  // refused.
  std::vector<BarItem>* items = nullptr;
  bool seen_version = false;
  bool seen_toolbar = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a line end still counts; `start` then lands past the end and the loop
    // stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Takes off the CR of a CR LF end, so lines ending in LF alone read the same.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (!seen_version) {
      // The first line that is not blank must be the version line.
      if (line != kVersionLine) return std::nullopt;
      seen_version = true;
      continue;
    }
    // "item", a command and a caption make three fields; a stray tab in the caption would make
    // four, which fits no branch below.
    std::vector<std::string_view> fields = SplitTabs(line);
    // Once `toolbar` has been seen, a further `menu` or `toolbar` line fails these tests and ends
    // in the refusal below.
    if (fields[0] == "menu" && fields.size() == 2 && !seen_toolbar) {
      layout.menus.push_back(MenuDef{std::string(fields[1]), {}});
      // Set anew after each `push_back`, which may move the menus and leave a pointer to an
      // earlier menu's items dangling.
      items = &layout.menus.back().items;
    } else if (fields[0] == "toolbar" && fields.size() == 1 && !seen_toolbar) {
      seen_toolbar = true;
      items = &layout.toolbar;
    } else if (fields[0] == "sep" && fields.size() == 1 && items) {
      items->push_back(BarItem{});
    } else if (fields[0] == "item" && fields.size() == 3 && items) {
      const Command* command = commands.Find(fields[1]);
      if (!command || command->kind != CommandKind::kAction) return std::nullopt;
      items->push_back(BarItem{std::string(fields[1]), std::string(fields[2])});
    } else {
      return std::nullopt;
    }
  }
  // An empty text, or one cut off before its `toolbar` line, is refused here.
  if (!seen_version || !seen_toolbar) return std::nullopt;
  return layout;
}

}  // namespace vorlane
