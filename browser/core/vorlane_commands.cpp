#include "browser/core/vorlane_commands.h"

#include "common/sj.h"

namespace vorlane {
namespace {

struct Row {
  const char* name;
  const char* caption;   // UTF-8
  const char* category;  // UTF-8
  const char* hint;      // UTF-8
  const char* shortcut;
  bool enabled;
};

constexpr bool kOn = true;
constexpr bool kOff = false;

// Captions, categories, hints, shortcuts and states at start of the action manager.
constexpr Row kActions[] = {
    {"Action1", "リストを開く", "ファイル", "", "Ctrl+K", kOn},
    {"Action2", "リストを保存Top", "ファイル", "", "Ctrl+J", kOff},
    {"Action3", "リストを保存Mid", "ファイル", "", "Ctrl+Alt+T", kOff},
    {"Action4", "リストを保存Btm", "ファイル", "", "Ctrl+Alt+U", kOff},
    {"Action5", "WEBページを開く", "ファイル", "", "Ctrl+O", kOn},
    {"Action6", "Webページを保存", "ファイル", "", "Ctrl+S", kOff},
    {"Action10", "VorLane設定", "設定", "ヴォルレーンの設定", "", kOn},
    {"Action51", "サイト設定", "設定", "", "", kOn},
    {"Action16", "バーカスタマイズ", "設定", "ボタンなどのカスタマイズ", "", kOn},
    {"Action11", "IE設定", "設定", "IEの設定", "", kOn},
    {"Action12", "URL履歴消去", "設定", "", "", kOn},
    {"Action13", "キーワード履歴消去", "設定", "", "", kOn},
    {"Action14", "ヘルプ", "ヘルプ", "", "F1", kOn},
    {"Action15", "バージョン情報", "ヘルプ", "ヴォルレーンのバージョン", "", kOn},
    {"Action17", "30件戻る", "操作ボタン", "リストを30戻る", "Ctrl+Y", kOff},
    {"Action18", "リストを戻る", "操作ボタン", "リストを１戻る", "Ctrl+D", kOff},
    {"Action19", "リストを進む", "操作ボタン", "リストを１進む", "Ctrl+E", kOff},
    {"Action20", "30件進む", "操作ボタン", "リストを30進む", "Ctrl+Z", kOff},
    {"Action21", "戻る", "操作ボタン", "１つ前のページに戻る", "Ctrl+B", kOff},
    {"Action22", "進む", "操作ボタン", "１つ先のページに進む", "Ctrl+G", kOff},
    {"Action23", "更新", "操作ボタン", "ページの再読み込み", "Ctrl+R", kOff},
    {"Action24", "お気に入り", "操作ボタン", "お気に入りをリスト化", "Ctrl+Alt+F", kOn},
    {"Action25", "履歴", "操作ボタン", "履歴をリスト化", "Ctrl+Alt+H", kOn},
    {"Action26", "サーチエンジン", "操作ボタン", "サーチエンジンリンク", "Ctrl+Q", kOn},
    {"Action27", "何でもリスト", "操作ボタン", "ローカルファイルをリスト化", "Ctrl+Alt+X", kOn},
    {"Action28", "ページ探査", "操作ボタン", "リストのURLをチェックする", "Ctrl+Alt+J", kOff},
    {"Action29", "マーカー", "操作ボタン", "検索ワードをハイライト", "Ctrl+H", kOn},
    {"Action30", "標準ソフト", "操作ボタン", "標準ブラウザでページを開く", "Ctrl+N", kOff},
    {"Action31", "メール", "操作ボタン", "メーラーを開く", "Ctrl+M", kOn},
    {"Action7", "リスト隠／戻す", "操作ボタン", "リスト部を隠／戻す", "Ctrl+L", kOn},
    {"Action8", "ページ設定", "ファイル", "", "Ctrl+Alt+E", kOff},
    {"Action9", "印刷", "ファイル", "", "Ctrl+P", kOff},
    {"Action32", "コピー", "編集", "", "", kOff},
    {"Action35", "全て選択", "編集", "", "", kOff},
    {"Action36", "このページの検索", "編集", "", "", kOff},
    {"Action37", "ソース表示", "表示", "", "", kOff},
    {"Action39", "印刷プレビュー", "ファイル", "", "Ctrl+Alt+P", kOff},
    {"Action40", "閉じる", "ファイル", "", "Ctrl+W", kOn},
    {"Action41", "プロパティ", "表示", "", "", kOff},
    {"Action33", "履歴削除", "設定", "", "", kOn},
    {"Action38", "Go", "操作ボタン", "Urlを開く", "Ctrl+U", kOn},
    {"Action42", "GoWord", "操作ボタン", "選択部ワードで検索", "F2", kOff},
    {"Action43", "Home", "操作ボタン", "最初のページへ", "", kOn},
    {"Action44", "PageSearch", "操作ボタン", "ページ内検索", "F9", kOff},
    {"Action47", "赤のマーカー", "操作ボタン", "選択部に赤いラインマーカーが引けます", "", kOff},
    {"Action48", "青のマーカー", "操作ボタン", "選択部に青いラインマーカーが引けます", "", kOff},
    {"Action49", "編集モード", "操作ボタン", "表示中のページに書き込めます", "", kOff},
    {"Action34", "英和", "操作ボタン", "英和翻訳(普)", "Ctrl+Alt+E", kOn},
    {"Action52", "和英", "操作ボタン", "和英翻訳（普）", "", kOn},
    {"Action53", "Rss", "操作ボタン", "Rsｓをリスト化", "Ctrl+Alt+R", kOn},
};

// The popup-menu items of the three lists; all start disabled.
constexpr Row kPopupItems[] = {
    {"Mid1", "Midリストより取得", "", "", "", kOff},
    {"Btm1", "Btmリストより取得", "", "", "", kOff},
    {"N1", "見出し追加", "", "", "", kOff},
    {"N2", "見出し削除", "", "", "", kOff},
    {"WEB1", "リストをWEB化", "", "", "F7", kOff},
    {"zarn2", "zarn召喚", "", "", "F8", kOff},
    {"N3", "リストをクリア", "", "", "F6", kOff},
    {"N4", "項目を削除", "", "", "", kOff},
    {"op1", "選択行を追加でTopリストへ送る", "", "", "", kOff},
    {"op2", "全てTopリストへ送る", "", "", "Ctrl+F3", kOff},
    {"op3", "全てTopリストへ追加で送る", "", "", "Ctrl+F4", kOff},
    {"zarn1", "zarn召還", "", "", "", kOff},
    {"MenuItem1", "選択行を追加でTopリストへ送る", "", "", "", kOff},
    {"MenuItem2", "全てTopリストへ送る", "", "", "F3", kOff},
    {"MenuItem3", "全てTopリストへ追加で送る", "", "", "F4", kOff},
    {"zarn3", "zarn召還", "", "", "", kOff},
};

// Panel controls whose enabled state the list and page rules decide.
constexpr Row kControls[] = {
    {"Button1", "UP", "", "Up F11", "", kOff},
    {"Button2", "DN", "", "Down Ctrl+F11", "", kOff},
    {"Button3", "↑", "", "見出しへ Ctrl+F12", "", kOff},
    {"Button4", "↓", "", "見出しへ F12", "", kOff},
    {"LsButton", "Ls", "", "リストクイックセーブ Ctrl+F2", "", kOff},
    {"SpeedButton3", "", "", "スライドショー", "", kOff},
    {"Button5", "Get", "", "ページ内リンク取得　F2", "", kOff},
    {"Button6", "□", "", "", "", kOff},
};

template <std::size_t N>
void Append(std::vector<Command>& out, const Row (&rows)[N], CommandKind kind) {
  for (const Row& row : rows) {
    out.push_back(Command{row.name, kind, common::Sj(row.caption), common::Sj(row.category),
                          common::Sj(row.hint), row.shortcut, row.enabled, false});
  }
}

}  // namespace

std::vector<Command> VorlaneCommands() {
  std::vector<Command> commands;
  Append(commands, kActions, CommandKind::kAction);
  Append(commands, kPopupItems, CommandKind::kPopupItem);
  Append(commands, kControls, CommandKind::kControl);
  return commands;
}

}  // namespace vorlane
