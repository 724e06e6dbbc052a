/*
 * Checks the command list the program starts with, the CommandTable that runs on it, and the menus
 * and tool bar that refer to commands by name. The first tests compare VorlaneCommands() with
 * literal rows. The CommandTable tests use one or two hand-made commands, so that handlers,
 * listeners and switches can be watched alone. The layout tests read DefaultBarLayout() and
 * PopupMenus() in order, then send a changed layout through WriteBarLayout and ReadBarLayout,
 * which takes a CommandTable to judge item names. Japanese texts pass through Sj before they are
 * compared, because the program holds them in that encoding.
 */
#include "browser/core/command_table.h"

#include <gtest/gtest.h>

#include <set>

#include "browser/core/command_ids.h"
#include "browser/core/vorlane_commands.h"
#include "browser/shell/bar_layout.h"
#include "common/sj.h"

namespace vorlane {
namespace {

using common::Sj;

// One row of the expected table as plain literals. The comparison passes caption, category and
// hint through Sj and takes name and shortcut as they stand. `enabled` is the flag the command is
// listed with; being usable also takes a handler.
struct ExpectedAction {
  const char* name;
  const char* caption;
  const char* category;
  const char* hint;
  const char* shortcut;
  bool enabled;
};

// The action manager's table, row by row, as the window's users know it.
const ExpectedAction kExpected[] = {
    {"Action1", "リストを開く", "ファイル", "", "Ctrl+K", true},
    {"Action2", "リストを保存Top", "ファイル", "", "Ctrl+J", false},
    {"Action3", "リストを保存Mid", "ファイル", "", "Ctrl+Alt+T", false},
    {"Action4", "リストを保存Btm", "ファイル", "", "Ctrl+Alt+U", false},
    {"Action5", "WEBページを開く", "ファイル", "", "Ctrl+O", true},
    {"Action6", "Webページを保存", "ファイル", "", "Ctrl+S", false},
    {"Action10", "VorLane設定", "設定", "ヴォルレーンの設定", "", true},
    {"Action51", "サイト設定", "設定", "", "", true},
    {"Action16", "バーカスタマイズ", "設定", "ボタンなどのカスタマイズ", "", true},
    {"Action11", "IE設定", "設定", "IEの設定", "", true},
    {"Action12", "URL履歴消去", "設定", "", "", true},
    {"Action13", "キーワード履歴消去", "設定", "", "", true},
    {"Action14", "ヘルプ", "ヘルプ", "", "F1", true},
    {"Action15", "バージョン情報", "ヘルプ", "ヴォルレーンのバージョン", "", true},
    {"Action17", "30件戻る", "操作ボタン", "リストを30戻る", "Ctrl+Y", false},
    {"Action18", "リストを戻る", "操作ボタン", "リストを１戻る", "Ctrl+D", false},
    {"Action19", "リストを進む", "操作ボタン", "リストを１進む", "Ctrl+E", false},
    {"Action20", "30件進む", "操作ボタン", "リストを30進む", "Ctrl+Z", false},
    {"Action21", "戻る", "操作ボタン", "１つ前のページに戻る", "Ctrl+B", false},
    {"Action22", "進む", "操作ボタン", "１つ先のページに進む", "Ctrl+G", false},
    {"Action23", "更新", "操作ボタン", "ページの再読み込み", "Ctrl+R", false},
    {"Action24", "お気に入り", "操作ボタン", "お気に入りをリスト化", "Ctrl+Alt+F", true},
    {"Action25", "履歴", "操作ボタン", "履歴をリスト化", "Ctrl+Alt+H", true},
    {"Action26", "サーチエンジン", "操作ボタン", "サーチエンジンリンク", "Ctrl+Q", true},
    {"Action27", "何でもリスト", "操作ボタン", "ローカルファイルをリスト化", "Ctrl+Alt+X", true},
    {"Action28", "ページ探査", "操作ボタン", "リストのURLをチェックする", "Ctrl+Alt+J", false},
    {"Action29", "マーカー", "操作ボタン", "検索ワードをハイライト", "Ctrl+H", true},
    {"Action30", "標準ソフト", "操作ボタン", "標準ブラウザでページを開く", "Ctrl+N", false},
    {"Action31", "メール", "操作ボタン", "メーラーを開く", "Ctrl+M", true},
    {"Action7", "リスト隠／戻す", "操作ボタン", "リスト部を隠／戻す", "Ctrl+L", true},
    {"Action8", "ページ設定", "ファイル", "", "Ctrl+Alt+E", false},
    {"Action9", "印刷", "ファイル", "", "Ctrl+P", false},
    {"Action32", "コピー", "編集", "", "", false},
    {"Action35", "全て選択", "編集", "", "", false},
    {"Action36", "このページの検索", "編集", "", "", false},
    {"Action37", "ソース表示", "表示", "", "", false},
    {"Action39", "印刷プレビュー", "ファイル", "", "Ctrl+Alt+P", false},
    {"Action40", "閉じる", "ファイル", "", "Ctrl+W", true},
    {"Action41", "プロパティ", "表示", "", "", false},
    {"Action33", "履歴削除", "設定", "", "", true},
    {"Action38", "Go", "操作ボタン", "Urlを開く", "Ctrl+U", true},
    {"Action42", "GoWord", "操作ボタン", "選択部ワードで検索", "F2", false},
    {"Action43", "Home", "操作ボタン", "最初のページへ", "", true},
    {"Action44", "PageSearch", "操作ボタン", "ページ内検索", "F9", false},
    {"Action47", "赤のマーカー", "操作ボタン", "選択部に赤いラインマーカーが引けます", "", false},
    {"Action48", "青のマーカー", "操作ボタン", "選択部に青いラインマーカーが引けます", "", false},
    {"Action49", "編集モード", "操作ボタン", "表示中のページに書き込めます", "", false},
    {"Action34", "英和", "操作ボタン", "英和翻訳(普)", "Ctrl+Alt+E", true},
    {"Action52", "和英", "操作ボタン", "和英翻訳（普）", "", true},
    {"Action53", "Rss", "操作ボタン", "Rsｓをリスト化", "Ctrl+Alt+R", true},
    {"ImportBookmarks", "ブックマーク取り込み", "設定",
     "他のブラウザのブックマークをお気に入りに取り込む", "", true},
};

// The order is part of what is checked, not just the content: the first action listed with a
// shortcut gets it, so moving Action34 ahead of Action8 would change who answers to Ctrl+Alt+E.
// The names do not run in number order; Action7, for one, follows Action31.
TEST(VorlaneCommandsTest, ActionsMatchTheTableRowByRowInOrder) {
  const std::vector<Command> all = VorlaneCommands();
  std::vector<Command> actions;
  for (const Command& c : all) {
    // Popup items share the list with the actions but have no row in kExpected, so they are left
    // out before the rows are paired by index.
    if (c.kind == CommandKind::kAction) actions.push_back(c);
  }
  // This has to stop the test on a mismatch, since the loop below uses the index of `actions` for
  // kExpected and would read past its end if the program listed more actions.
  ASSERT_EQ(actions.size(), std::size(kExpected));
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const ExpectedAction& e = kExpected[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(actions[i].name, e.name);
    EXPECT_EQ(actions[i].caption, Sj(e.caption));
    EXPECT_EQ(actions[i].category, Sj(e.category));
    EXPECT_EQ(actions[i].hint, Sj(e.hint));
    EXPECT_EQ(actions[i].shortcut, e.shortcut);
    EXPECT_EQ(actions[i].enabled, e.enabled);
  }
}

TEST(VorlaneCommandsTest, PopupItemsStartDisabledWithTheirShortcuts) {
  CommandTable table(VorlaneCommands());
  const std::pair<const char*, const char*> shortcuts[] = {
      {"WEB1", "F7"},     {"zarn2", "F8"},     {"N3", "F6"},        {"op2", "Ctrl+F3"},
      {"op3", "Ctrl+F4"}, {"MenuItem2", "F3"}, {"MenuItem3", "F4"}, {"N1", ""}};
  // N1 stands for the items without a shortcut: its field is empty.
  for (auto [name, shortcut] : shortcuts) {
    EXPECT_EQ(table.Get(name).shortcut, shortcut) << name;
  }
  for (const PopupMenuDef& menu : PopupMenus()) {
    for (const std::string& item : menu.items) {
      // "-" marks a separator in a popup menu and names no command, so it must not be looked up in
      // the table.
      if (item == "-") continue;
      EXPECT_EQ(table.Get(item).kind, CommandKind::kPopupItem) << item;
      EXPECT_FALSE(table.Enabled(item)) << item;
    }
  }
  // The two captions differ only in their last character, so each is compared in full.
  EXPECT_EQ(table.Get(cmd::kTopToCrawler).caption, Sj("zarn召喚"));
  EXPECT_EQ(table.Get(cmd::kMidToCrawler).caption, Sj("zarn召還"));
}

// Two actions list Ctrl+Alt+E, Action8 and Action34. Both keep it in their shortcut field, as the
// table of rows shows, but ShortcutOwner names only the first one, and EffectiveShortcut is empty
// for the other.
TEST(VorlaneCommandsTest, FirstListedActionTakesASharedShortcut) {
  CommandTable table(VorlaneCommands());
  EXPECT_EQ(table.ShortcutOwner("Ctrl+Alt+E")->name, "Action8");
  EXPECT_EQ(table.EffectiveShortcut(cmd::kPageSetup), "Ctrl+Alt+E");
  EXPECT_EQ(table.EffectiveShortcut(cmd::kEnglishToJapanese), "");
  // Every other shortcut of the action manager has exactly one owner.
  std::set<std::string> seen;
  for (const Command& c : table.All()) {
    if (c.kind != CommandKind::kAction || c.shortcut.empty()) continue;
    // The insertion fails only for a shortcut met before. Action8 comes first in the list, so the
    // one repeat allowed is met at Action34; a new action that reuses a shortcut fails here under
    // its own name.
    if (!seen.insert(c.shortcut).second) {
      EXPECT_EQ(c.name, "Action34");
    }
  }
}

TEST(CommandTableTest, ListenersHearOnlyRealChangesAndDisabledCommandsDoNotRun) {
  CommandTable table({Command{"A", CommandKind::kAction, "a", "", "", "", true, false}});
  int runs = 0;
  // The handler is attached before the listener subscribes, because attaching one is itself
  // reported and would put an extra entry at the front of `heard`.
  table.SetHandler("A", [&] { ++runs; });
  std::vector<std::string> heard;
  table.Subscribe([&](const Command& c) {
    // Each notice is written as the name, "+" or "-" for enabled, and "x" when checked, so "A+x"
    // is A enabled and checked.
    heard.push_back(c.name + (c.enabled ? "+" : "-") + (c.checked ? "x" : ""));
  });
  // A is enabled already, so this call must reach no listener; `heard` starts with the "A-" of the
  // next call.
  table.SetEnabled("A", true);
  table.SetEnabled("A", false);
  EXPECT_FALSE(table.Execute("A"));
  table.SetEnabled("A", true);
  table.SetChecked("A", true);
  EXPECT_TRUE(table.Execute("A"));
  // Of the two Execute calls only the second ran the handler; the first found A disabled and
  // returned false.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"A-", "A+", "A+x"}));
  EXPECT_EQ(table.Find("B"), nullptr);
}

// A command whose subsystem has not attached its handler is not usable, whatever its rules
// set; attaching one is heard like any other change.
TEST(CommandTableTest, ACommandIsUsableOnceItsHandlerIsAttached) {
  // A is enabled from the start and B is not, so the same step, attaching a handler, makes A
  // usable and leaves B as it was.
  CommandTable table({Command{"A", CommandKind::kAction, "a", "", "", "", true, false},
                      Command{"B", CommandKind::kAction, "b", "", "", "", false, false}});
  std::vector<std::string> heard;
  table.Subscribe([&](const Command& c) { heard.push_back(c.name + (c.Usable() ? "+" : "-")); });
  EXPECT_FALSE(table.Usable("A"));
  EXPECT_FALSE(table.Execute("A"));
  table.SetHandler("A", [] {});
  // Listeners are told of B as well, although it stays unusable: this is the "B-" in the list
  // below.
  table.SetHandler("B", [] {});
  EXPECT_TRUE(table.Usable("A"));
  EXPECT_FALSE(table.Usable("B"));  // attached, but its rules keep it disabled
  table.SetEnabled("B", true);
  table.SetHandler("A", {});  // detached again
  // The four notices come from attaching A, attaching B, enabling B and detaching A, in that
  // order.
  EXPECT_EQ(heard, (std::vector<std::string>{"A+", "B-", "B+", "A-"}));
}

TEST(BarLayoutTest, DefaultMenusAndToolBarInOrder) {
  const BarLayout layout = DefaultBarLayout();
  std::vector<std::string> captions;
  for (const MenuDef& m : layout.menus) captions.push_back(m.caption);
  EXPECT_EQ(captions, (std::vector<std::string>{Sj("ファイル(&Z)"), Sj("編集(&Y)"), Sj("表示(&U)"),
                                                Sj("設定(&X)"), Sj("ヘルプ(&W)")}));
  // Writes a bar as one string, with a space after each entry, the last included; this is why the
  // expected strings end in a space.
  auto names = [](const std::vector<BarItem>& items) {
    std::string out;
    for (const BarItem& i : items) out += (i.IsSeparator() ? "-" : i.command) + " ";
    return out;
  };
  EXPECT_EQ(names(layout.menus[0].items),
            "Action1 Action2 Action3 Action4 - Action5 Action6 - Action8 Action9 Action39 - "
            "Action40 ");
  EXPECT_EQ(names(layout.menus[1].items), "Action32 Action35 - Action36 ");
  EXPECT_EQ(names(layout.menus[2].items), "Action37 Action41 ");
  EXPECT_EQ(names(layout.menus[3].items),
            "Action10 Action51 Action16 Action11 - Action12 Action13 Action33 ImportBookmarks ");
  EXPECT_EQ(names(layout.menus[4].items), "Action14 - Action15 ");
  EXPECT_EQ(names(layout.toolbar),
            "Action17 Action18 Action19 Action20 - Action21 Action22 Action23 - Action24 "
            "Action25 Action26 Action27 Action28 Action29 Action30 Action31 Action44 Action53 "
            "Action7 ");
  EXPECT_EQ(layout.menus[3].items[1].caption, "");  // Action51 keeps its own caption
  // An item may carry a caption of its own: here the tool bar adds an access key to the command's
  // plain "30件戻る".
  EXPECT_EQ(layout.toolbar[0].caption, Sj("30件戻る(&3)"));
}

TEST(BarLayoutTest, PopupMenusWithSeparatorsBetweenGroups) {
  const std::vector<PopupMenuDef> menus = PopupMenus();
  // The lines below index three menus, so a shorter list has to end the test here.
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_EQ(menus[0].items, (std::vector<std::string>{"Mid1", "Btm1", "-", "N1", "N2", "WEB1", "-",
                                                      "zarn2", "-", "N3", "N4"}));
  EXPECT_EQ(menus[1].items, (std::vector<std::string>{"op1", "op2", "op3", "-", "zarn1"}));
  EXPECT_EQ(menus[2].items,
            (std::vector<std::string>{"MenuItem1", "MenuItem2", "MenuItem3", "-", "zarn3"}));
}

// The layout is changed before it is written: the tool bar gains an action it lacks by default and
// the third menu goes. A reader that merely answered with the default layout would therefore fail
// the comparison.
TEST(BarLayoutTest, StoredLayoutRoundTripsAndForeignFilesAreRefused) {
  CommandTable table(VorlaneCommands());
  BarLayout layout = DefaultBarLayout();
  layout.toolbar.push_back(BarItem{"Action34", Sj("英和\tx")});
  layout.menus.erase(layout.menus.begin() + 2);
  std::optional<BarLayout> back = ReadBarLayout(WriteBarLayout(layout), table);
  // `back` is dereferenced below, so a refused text must end the test here.
  ASSERT_TRUE(back);
  layout.toolbar.back().caption = Sj("英和 x");  // a tab cannot live in a field
  EXPECT_EQ(*back, layout);

  // A complete text, used below behind three junk bytes. Their length is given explicitly because
  // the first is zero, and a plain literal would end there and leave the good text alone.
  const std::string good = WriteBarLayout(DefaultBarLayout());
  const std::string bad[] = {
      "",
      "VorlaneBars 2\r\ntoolbar\r\n",
      "VorlaneBars 1\r\nmenu\tx\r\n",                       // no tool bar
      "VorlaneBars 1\r\ntoolbar\r\nitem\tAction99\tx\r\n",  // unknown command
      "VorlaneBars 1\r\ntoolbar\r\nitem\tN1\tx\r\n",        // not an action
      "VorlaneBars 1\r\nitem\tAction1\tx\r\ntoolbar\r\n",   // item outside a bar
      std::string("\x00\xff\x13", 3) + good,                // binary junk
  };
  // Each text must be refused as a whole; no partly read layout comes back.
  for (const std::string& text : bad) EXPECT_FALSE(ReadBarLayout(text, table)) << text;
}

}  // namespace
}  // namespace vorlane
