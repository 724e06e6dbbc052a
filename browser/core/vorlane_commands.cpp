/*
 * Turns three constant tables (actions, popup-menu items and panel controls) into one vector of
 * Command records, each stamped with its table's kind. The tables are fixed at compile time and
 * VorlaneCommands builds a new vector from them on each call, so enabling or disabling a returned
 * command leaves the tables as they are. Order carries over from table to result: both the rows
 * within a table and the sequence of the Append calls are kept.
 */
#include "browser/core/vorlane_commands.h"

#include "browser/core/command_ids.h"
#include "common/sj.h"

namespace vorlane {
namespace {

// One table line, filled by position, so a new or moved field must be matched in every row and in
// Append. A text that a row does not need is an empty literal, not null.
struct Row {
  // A view of the ID constant; Append makes a string of its own from it.
  std::string_view name;
  const char* caption;   // UTF-8
  const char* category;  // UTF-8
  const char* hint;      // UTF-8
  // Passed on without the conversion the UTF-8 fields get. Panel controls leave it empty even
  // where their hint names a key: kFolderUp shows "Up F11" but has no shortcut here.
  const char* shortcut;
  bool enabled;
};

constexpr bool kOn = true;
constexpr bool kOff = false;

// Captions, categories, hints, shortcuts and states at start of the action manager.
constexpr Row kActions[] = {
    {cmd::kOpenList, "リストを開く", "ファイル", "", "Ctrl+K", kOn},
    {cmd::kSaveTopList, "リストを保存Top", "ファイル", "", "Ctrl+J", kOff},
    {cmd::kSaveMidList, "リストを保存Mid", "ファイル", "", "Ctrl+Alt+T", kOff},
    {cmd::kSaveBtmList, "リストを保存Btm", "ファイル", "", "Ctrl+Alt+U", kOff},
    {cmd::kOpenLocalPage, "WEBページを開く", "ファイル", "", "Ctrl+O", kOn},
    {cmd::kSavePage, "Webページを保存", "ファイル", "", "Ctrl+S", kOff},
    {cmd::kSettings, "VorLane設定", "設定", "ヴォルレーンの設定", "", kOn},
    {cmd::kSiteSettings, "サイト設定", "設定", "", "", kOn},
    {cmd::kCustomizeBars, "バーカスタマイズ", "設定", "ボタンなどのカスタマイズ", "", kOn},
    {cmd::kEngineSettings, "IE設定", "設定", "IEの設定", "", kOn},
    {cmd::kClearUrlHistory, "URL履歴消去", "設定", "", "", kOn},
    {cmd::kClearKeywordHistory, "キーワード履歴消去", "設定", "", "", kOn},
    {cmd::kHelp, "ヘルプ", "ヘルプ", "", "F1", kOn},
    {cmd::kAbout, "バージョン情報", "ヘルプ", "ヴォルレーンのバージョン", "", kOn},
    {cmd::kListBack30, "30件戻る", "操作ボタン", "リストを30戻る", "Ctrl+Y", kOff},
    {cmd::kListBack, "リストを戻る", "操作ボタン", "リストを１戻る", "Ctrl+D", kOff},
    {cmd::kListForward, "リストを進む", "操作ボタン", "リストを１進む", "Ctrl+E", kOff},
    {cmd::kListForward30, "30件進む", "操作ボタン", "リストを30進む", "Ctrl+Z", kOff},
    {cmd::kPageBack, "戻る", "操作ボタン", "１つ前のページに戻る", "Ctrl+B", kOff},
    {cmd::kPageForward, "進む", "操作ボタン", "１つ先のページに進む", "Ctrl+G", kOff},
    {cmd::kRefresh, "更新", "操作ボタン", "ページの再読み込み", "Ctrl+R", kOff},
    {cmd::kFavouritesList, "お気に入り", "操作ボタン", "お気に入りをリスト化", "Ctrl+Alt+F", kOn},
    {cmd::kHistoryList, "履歴", "操作ボタン", "履歴をリスト化", "Ctrl+Alt+H", kOn},
    {cmd::kSearchEngines, "サーチエンジン", "操作ボタン", "サーチエンジンリンク", "Ctrl+Q", kOn},
    {cmd::kLocalFilesList, "何でもリスト", "操作ボタン", "ローカルファイルをリスト化", "Ctrl+Alt+X",
     kOn},
    {cmd::kProbePages, "ページ探査", "操作ボタン", "リストのURLをチェックする", "Ctrl+Alt+J", kOff},
    {cmd::kMarker, "マーカー", "操作ボタン", "検索ワードをハイライト", "Ctrl+H", kOn},
    {cmd::kOpenInDefaultBrowser, "標準ソフト", "操作ボタン", "標準ブラウザでページを開く", "Ctrl+N",
     kOff},
    {cmd::kMail, "メール", "操作ボタン", "メーラーを開く", "Ctrl+M", kOn},
    {cmd::kToggleLists, "リスト隠／戻す", "操作ボタン", "リスト部を隠／戻す", "Ctrl+L", kOn},
    {cmd::kPageSetup, "ページ設定", "ファイル", "", "Ctrl+Alt+E", kOff},
    {cmd::kPrint, "印刷", "ファイル", "", "Ctrl+P", kOff},
    {cmd::kCopy, "コピー", "編集", "", "", kOff},
    {cmd::kSelectAll, "全て選択", "編集", "", "", kOff},
    {cmd::kFindInPage, "このページの検索", "編集", "", "", kOff},
    {cmd::kViewSource, "ソース表示", "表示", "", "", kOff},
    {cmd::kPrintPreview, "印刷プレビュー", "ファイル", "", "Ctrl+Alt+P", kOff},
    {cmd::kClose, "閉じる", "ファイル", "", "Ctrl+W", kOn},
    {cmd::kProperties, "プロパティ", "表示", "", "", kOff},
    {cmd::kClearBrowsingHistory, "履歴削除", "設定", "", "", kOn},
    {cmd::kGo, "Go", "操作ボタン", "Urlを開く", "Ctrl+U", kOn},
    {cmd::kGoWord, "GoWord", "操作ボタン", "選択部ワードで検索", "F2", kOff},
    {cmd::kHome, "Home", "操作ボタン", "最初のページへ", "", kOn},
    {cmd::kPageSearch, "PageSearch", "操作ボタン", "ページ内検索", "F9", kOff},
    {cmd::kRedMarker, "赤のマーカー", "操作ボタン", "選択部に赤いラインマーカーが引けます", "",
     kOff},
    {cmd::kBlueMarker, "青のマーカー", "操作ボタン", "選択部に青いラインマーカーが引けます", "",
     kOff},
    {cmd::kEditMode, "編集モード", "操作ボタン", "表示中のページに書き込めます", "", kOff},
    {cmd::kEnglishToJapanese, "英和", "操作ボタン", "英和翻訳(普)", "Ctrl+Alt+E", kOn},
    {cmd::kJapaneseToEnglish, "和英", "操作ボタン", "和英翻訳（普）", "", kOn},
    {cmd::kRssList, "Rss", "操作ボタン", "Rsｓをリスト化", "Ctrl+Alt+R", kOn},
    {cmd::kImportBookmarks, "ブックマーク取り込み", "設定",
     "他のブラウザのブックマークをお気に入りに取り込む", "", kOn},
};

// The popup-menu items of the three lists; all start disabled.
constexpr Row kPopupItems[] = {
    {cmd::kTopFromMid, "Midリストより取得", "", "", "", kOff},
    {cmd::kTopFromBtm, "Btmリストより取得", "", "", "", kOff},
    {cmd::kAddHeading, "見出し追加", "", "", "", kOff},
    {cmd::kRemoveHeading, "見出し削除", "", "", "", kOff},
    {cmd::kTopToWebPage, "リストをWEB化", "", "", "F7", kOff},
    {cmd::kTopToCrawler, "zarn召喚", "", "", "F8", kOff},
    {cmd::kClearTopList, "リストをクリア", "", "", "F6", kOff},
    {cmd::kDeleteTopRow, "項目を削除", "", "", "", kOff},
    {cmd::kMidRowToTop, "選択行を追加でTopリストへ送る", "", "", "", kOff},
    {cmd::kMidAllToTop, "全てTopリストへ送る", "", "", "Ctrl+F3", kOff},
    {cmd::kMidAllAddToTop, "全てTopリストへ追加で送る", "", "", "Ctrl+F4", kOff},
    {cmd::kMidToCrawler, "zarn召還", "", "", "", kOff},
    {cmd::kBtmRowToTop, "選択行を追加でTopリストへ送る", "", "", "", kOff},
    {cmd::kBtmAllToTop, "全てTopリストへ送る", "", "", "F3", kOff},
    {cmd::kBtmAllAddToTop, "全てTopリストへ追加で送る", "", "", "F4", kOff},
    {cmd::kBtmToCrawler, "zarn召還", "", "", "", kOff},
};

// Panel controls whose enabled state the list and page rules decide.
constexpr Row kControls[] = {
    {cmd::kFolderUp, "UP", "", "Up F11", "", kOff},
    {cmd::kFolderDown, "DN", "", "Down Ctrl+F11", "", kOff},
    {cmd::kPreviousHeading, "↑", "", "見出しへ Ctrl+F12", "", kOff},
    {cmd::kNextHeading, "↓", "", "見出しへ F12", "", kOff},
    {cmd::kQuickSave, "Ls", "", "リストクイックセーブ Ctrl+F2", "", kOff},
    {cmd::kSlideShow, "", "", "スライドショー", "", kOff},
    {cmd::kHarvestLinks, "Get", "", "ページ内リンク取得　F2", "", kOff},
    {cmd::kMaximizePage, "□", "", "", "", kOff},
    {cmd::kAddFavourite, "", "", "お気に入りに追加", "", kOn},
};

// Copies one table's rows to the end of `out` in their own order, all with the same kind. Taking
// the array by reference lets the compiler deduce N, so a table can grow without a count to
// update. Names are not checked for duplicates.
template <std::size_t N>
void Append(std::vector<Command>& out, const Row (&rows)[N], CommandKind kind) {
  for (const Row& row : rows) {
    // The values follow Command's field order, where the kind comes second, not Row's. Caption,
    // category and hint go through common::Sj because the literals are UTF-8. The closing false is
    // the same for every command, as the tables have no column for it.
    out.push_back(Command{std::string(row.name), kind, common::Sj(row.caption),
                          common::Sj(row.category), common::Sj(row.hint), row.shortcut, row.enabled,
                          false});
  }
}

}  // namespace

std::vector<Command> VorlaneCommands() {
  std::vector<Command> commands;
  // Position settles a shared shortcut, so sorting this table can change what a key does:
  // Ctrl+Alt+E stands on kPageSetup and again on kEnglishToJapanese, and kPageSetup is the earlier
  // row.
  Append(commands, kActions, CommandKind::kAction);
  Append(commands, kPopupItems, CommandKind::kPopupItem);
  Append(commands, kControls, CommandKind::kControl);
  return commands;
}

}  // namespace vorlane
