#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "browser/lists/list_filter.h"
#include "browser/shell/band_bar.h"
#include "browser/shell/bar_layout.h"

namespace vorlane {

// Every stored setting of vorlane, under the names of its INI keys. Texts are CP932. A value
// type (any thread may hold a copy): read by `Ini_R`, collected from the window for `Ini_W`.
struct Settings {
  // "Vn_set1.ini", section Setup.
  std::string Homepage;
  std::string Mail = "msimn.exe";
  std::vector<std::string> okfileslist;
  std::string Kabuurl1;
  std::string Kabuurl2 = "&d=c&k=c3&z=m&h=on";
  std::string Folder;
  int Sldshow = 5;
  int Shengindex = 0;
  int Listfont = 9;
  std::string Zarnpass;
  std::string Engjp;
  std::string Engjp2;
  std::string Jpeng;
  std::string Jpeng2;
  std::vector<std::string> Urllist;
  std::vector<std::string> Searchword;
  std::vector<std::string> Listpass;
  std::vector<std::string> Igurllist;
  bool Harfonly = true;
  bool IgOn = false;
  bool Ig_or_nes = false;
  // RadioButton1 .. RadioButton5 ("普", "IE", "文", "I2", "固").
  std::array<bool, 5> RadioButton = {true, false, false, false, false};
  bool Saki_ok_bo = true;
  bool Saki_noex_bo = true;
  int Saki_th = 4;

  // "Vn_set1.ini", section Form.
  int P1Width = 185;
  int P7Height = 104;
  int P12Height = 200;
  int Width = 780;
  int Height = 600;
  int Left = 200;
  int Top = 200;

  // "Vn_set2.ini".
  FilterRules filters;

  // "Vn_bandpos.ini": the band positions; nullopt when the file holds none, so that the bar
  // keeps its built-in layout.
  std::optional<StoredBands> bands;

  // "Vn_barset.dat": the bars' layout; nullopt for the built-in one.
  std::optional<BarLayout> bars;

  // "Rssurl.csv".
  std::vector<std::string> rss_urls;
  // "Vn_sheng.csv", written from the site selector; nullopt while nothing filled the selector,
  // so that a file the program never loaded is not overwritten.
  std::optional<std::vector<std::string>> site_names;

  bool operator==(const Settings&) const = default;
};

// The defaults that depend on the home: the help page as home page, the home as the local
// list's start folder; the stock-quote head.
Settings DefaultSettings(const std::filesystem::path& home);

// The stock-quote service's query head (path /q, key s).
inline constexpr const char* kDefaultKabuurl1 = "https://quote.yahoo.co.jp/q?s=";

// The file types taken into a local-file list by default.
inline constexpr const char* kDefaultOkFiles =
    "html,htm,doc,txt,xls,rtf,csv,ppt,pdf,jpg,jepg,gif,png,swf";

}  // namespace vorlane
