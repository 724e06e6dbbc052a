#pragma once

#include <string_view>

// The names of vorlane's commands. The id strings are the commands' identities outside the
// program too: the stored bar layout (Vn_barset.dat) and the Qt object names use them, so a
// value never changes; the constant's name says what the command does.
namespace vorlane::cmd {

// Actions of the menus and the tool bar.
inline constexpr std::string_view kOpenList = "Action1";              // リストを開く
inline constexpr std::string_view kSaveTopList = "Action2";           // リストを保存Top
inline constexpr std::string_view kSaveMidList = "Action3";           // リストを保存Mid
inline constexpr std::string_view kSaveBtmList = "Action4";           // リストを保存Btm
inline constexpr std::string_view kOpenLocalPage = "Action5";         // WEBページを開く
inline constexpr std::string_view kSavePage = "Action6";              // Webページを保存
inline constexpr std::string_view kToggleLists = "Action7";           // リスト隠／戻す
inline constexpr std::string_view kPageSetup = "Action8";             // ページ設定
inline constexpr std::string_view kPrint = "Action9";                 // 印刷
inline constexpr std::string_view kSettings = "Action10";             // VorLane設定
inline constexpr std::string_view kEngineSettings = "Action11";       // IE設定
inline constexpr std::string_view kClearUrlHistory = "Action12";      // URL履歴消去
inline constexpr std::string_view kClearKeywordHistory = "Action13";  // キーワード履歴消去
inline constexpr std::string_view kHelp = "Action14";                 // ヘルプ
inline constexpr std::string_view kAbout = "Action15";                // バージョン情報
inline constexpr std::string_view kCustomizeBars = "Action16";        // バーカスタマイズ
inline constexpr std::string_view kListBack30 = "Action17";           // 30件戻る
inline constexpr std::string_view kListBack = "Action18";             // リストを戻る
inline constexpr std::string_view kListForward = "Action19";          // リストを進む
inline constexpr std::string_view kListForward30 = "Action20";        // 30件進む
inline constexpr std::string_view kPageBack = "Action21";             // 戻る
inline constexpr std::string_view kPageForward = "Action22";          // 進む
inline constexpr std::string_view kRefresh = "Action23";              // 更新
inline constexpr std::string_view kFavouritesList = "Action24";       // お気に入り
inline constexpr std::string_view kHistoryList = "Action25";          // 履歴
inline constexpr std::string_view kSearchEngines = "Action26";        // サーチエンジン
inline constexpr std::string_view kLocalFilesList = "Action27";       // 何でもリスト
inline constexpr std::string_view kProbePages = "Action28";           // ページ探査
inline constexpr std::string_view kMarker = "Action29";               // マーカー
inline constexpr std::string_view kOpenInDefaultBrowser = "Action30";  // 標準ソフト
inline constexpr std::string_view kMail = "Action31";                  // メール
inline constexpr std::string_view kCopy = "Action32";                  // コピー
inline constexpr std::string_view kClearBrowsingHistory = "Action33";  // 履歴削除
inline constexpr std::string_view kEnglishToJapanese = "Action34";     // 英和
inline constexpr std::string_view kSelectAll = "Action35";             // 全て選択
inline constexpr std::string_view kFindInPage = "Action36";            // このページの検索
inline constexpr std::string_view kViewSource = "Action37";            // ソース表示
inline constexpr std::string_view kGo = "Action38";                    // Go
inline constexpr std::string_view kPrintPreview = "Action39";          // 印刷プレビュー
inline constexpr std::string_view kClose = "Action40";                 // 閉じる
inline constexpr std::string_view kProperties = "Action41";            // プロパティ
inline constexpr std::string_view kGoWord = "Action42";                // GoWord
inline constexpr std::string_view kHome = "Action43";                  // Home
inline constexpr std::string_view kPageSearch = "Action44";            // PageSearch
inline constexpr std::string_view kRedMarker = "Action47";             // 赤のマーカー
inline constexpr std::string_view kBlueMarker = "Action48";            // 青のマーカー
inline constexpr std::string_view kEditMode = "Action49";              // 編集モード
inline constexpr std::string_view kSiteSettings = "Action51";          // サイト設定
inline constexpr std::string_view kJapaneseToEnglish = "Action52";     // 和英
inline constexpr std::string_view kRssList = "Action53";               // Rss
// Commands of our own.
inline constexpr std::string_view kImportBookmarks = "ImportBookmarks";  // ブックマーク取り込み

// Items of the Top list's popup menu.
inline constexpr std::string_view kTopFromMid = "Mid1";     // Midリストより取得
inline constexpr std::string_view kTopFromBtm = "Btm1";     // Btmリストより取得
inline constexpr std::string_view kAddHeading = "N1";       // 見出し追加
inline constexpr std::string_view kRemoveHeading = "N2";    // 見出し削除
inline constexpr std::string_view kTopToWebPage = "WEB1";   // リストをWEB化
inline constexpr std::string_view kTopToCrawler = "zarn2";  // zarn召喚
inline constexpr std::string_view kClearTopList = "N3";     // リストをクリア
inline constexpr std::string_view kDeleteTopRow = "N4";     // 項目を削除

// Items of the Mid list's popup menu.
inline constexpr std::string_view kMidRowToTop = "op1";  // 選択行を追加でTopリストへ送る
inline constexpr std::string_view kMidAllToTop = "op2";     // 全てTopリストへ送る
inline constexpr std::string_view kMidAllAddToTop = "op3";  // 全てTopリストへ追加で送る
inline constexpr std::string_view kMidToCrawler = "zarn1";  // zarn召還

// Items of the Btm list's popup menu.
inline constexpr std::string_view kBtmRowToTop = "MenuItem1";  // 選択行を追加でTopリストへ送る
inline constexpr std::string_view kBtmAllToTop = "MenuItem2";  // 全てTopリストへ送る
inline constexpr std::string_view kBtmAllAddToTop = "MenuItem3";  // 全てTopリストへ追加で送る
inline constexpr std::string_view kBtmToCrawler = "zarn3";        // zarn召還

// Panel controls whose enabled state the rules decide.
inline constexpr std::string_view kFolderUp = "Button1";           // UP
inline constexpr std::string_view kFolderDown = "Button2";         // DN
inline constexpr std::string_view kPreviousHeading = "Button3";    // ↑
inline constexpr std::string_view kNextHeading = "Button4";        // ↓
inline constexpr std::string_view kQuickSave = "LsButton";         // Ls
inline constexpr std::string_view kSlideShow = "SpeedButton3";     // スライドショー
inline constexpr std::string_view kHarvestLinks = "Button5";       // Get
inline constexpr std::string_view kMaximizePage = "Button6";       // □
inline constexpr std::string_view kAddFavourite = "SpeedButton1";  // お気に入りに追加

}  // namespace vorlane::cmd
