#include "browser/shell/bar_layout.h"

#include "common/sj.h"

namespace vorlane {
namespace {

constexpr std::string_view kVersionLine = "VorlaneBars 1";

BarItem Item(const char* command, const char* caption_utf8 = "") {
  return BarItem{command, common::Sj(caption_utf8)};
}
BarItem Separator() { return BarItem{}; }

// Tabs and line breaks would break the line format; captions never need them.
std::string CleanField(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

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
       {Item("Action1", "リストを開く(&Z)"), Item("Action2", "リストを保存Top(&T)"),
        Item("Action3", "リストを保存Mid(&M)"), Item("Action4", "リストを保存Btm(&B)"), Separator(),
        Item("Action5", "WEBページを開く(&W)"), Item("Action6", "Webページを保存(&E)"), Separator(),
        Item("Action8", "ページ設定(&Y)"), Item("Action9", "印刷(&X)"),
        Item("Action39", "印刷プレビュー(&V)"), Separator(), Item("Action40", "閉じる(&U)")}},
      {common::Sj("編集(&Y)"),
       {Item("Action32", "コピー(&Z)"), Item("Action35", "全て選択(&Y)"), Separator(),
        Item("Action36", "このページの検索(&X)")}},
      {common::Sj("表示(&U)"),
       {Item("Action37", "ソース表示(&Z)"), Item("Action41", "プロパティ(&Y)")}},
      {common::Sj("設定(&X)"),
       {Item("Action10", "VorLane設定(&L)"), Item("Action51"),
        Item("Action16", "バーカスタマイズ(&Z)"), Item("Action11", "IE設定(&I)"), Separator(),
        Item("Action12", "URL履歴消去(&U)"), Item("Action13", "キーワード履歴消去(&Y)"),
        Item("Action33", "履歴削除(&X)")}},
      {common::Sj("ヘルプ(&W)"),
       {Item("Action14", "ヘルプ(&Z)"), Separator(), Item("Action15", "バージョン情報(&Y)")}},
  };
  layout.toolbar = {
      Item("Action17", "30件戻る(&3)"),
      Item("Action18", "リストを戻る(&S)"),
      Item("Action19", "リストを進む(&T)"),
      Item("Action20", "30件進む(&0)"),
      Separator(),
      Item("Action21", "戻る(&U)"),
      Item("Action22", "進む(&V)"),
      Item("Action23", "更新(&W)"),
      Separator(),
      Item("Action24", "お気に入り(&X)"),
      Item("Action25", "履歴(&O)"),
      Item("Action26"),
      Item("Action27", "何でもリスト(&P)"),
      Item("Action28", "ページ探査(&M)"),
      Item("Action29", "マーカー(&N)"),
      Item("Action30", "標準ソフト(&Y)"),
      Item("Action31", "メール(&R)"),
      Item("Action44"),
      Item("Action53"),
      Item("Action7", "リスト隠／戻す(&L)"),
  };
  return layout;
}

std::vector<PopupMenuDef> PopupMenus() {
  return {
      {"PopupMenu3", {"Mid1", "Btm1", "-", "N1", "N2", "WEB1", "-", "zarn2", "-", "N3", "N4"}},
      {"PopupMenu2", {"op1", "op2", "op3", "-", "zarn1"}},
      {"PopupMenu1", {"MenuItem1", "MenuItem2", "MenuItem3", "-", "zarn3"}},
  };
}

std::string WriteBarLayout(const BarLayout& layout) {
  std::string out(kVersionLine);
  out += "\r\n";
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
  out += "toolbar\r\n";
  write_items(layout.toolbar);
  return out;
}

std::optional<BarLayout> ReadBarLayout(std::string_view text, const CommandTable& commands) {
  BarLayout layout;
  std::vector<BarItem>* items = nullptr;
  bool seen_version = false;
  bool seen_toolbar = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (!seen_version) {
      if (line != kVersionLine) return std::nullopt;
      seen_version = true;
      continue;
    }
    std::vector<std::string_view> fields = SplitTabs(line);
    if (fields[0] == "menu" && fields.size() == 2 && !seen_toolbar) {
      layout.menus.push_back(MenuDef{std::string(fields[1]), {}});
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
  if (!seen_version || !seen_toolbar) return std::nullopt;
  return layout;
}

}  // namespace vorlane
