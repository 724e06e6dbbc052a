#include "crawler/shell/headless_options.h"

#include <algorithm>
#include <charconv>

#include "common/codeset.h"
#include "common/comma_text.h"
#include "common/cp932_text.h"
#include "common/sj.h"

namespace zarn {
namespace {

// The whole text must be a number that fits an int: "12a", "+5", " 5" and an empty text give
// nullopt. "-3" is read as -3 and left to the caller to refuse.
std::optional<int> Number(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

HeadlessArguments ParseHeadlessArguments(const std::vector<std::string>& args) {
  HeadlessArguments out;
  HeadlessOptions& o = out.options;
  auto fail = [&](std::string message) {
    out.error = std::move(message);
    return out;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--headless") {
      out.headless = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      out.help = true;
      continue;
    }
    if (arg == "--quiet") {
      o.quiet = true;
      continue;
    }
    if (arg == "--robots") {
      o.robots = true;
      continue;
    }
    if (arg == "--resume") {
      o.resume = true;
      continue;
    }
    if (arg == "--json") {
      o.json = true;
      continue;
    }
    const bool takes_value = arg == "--keyword" || arg == "--engine" || arg == "--collect" ||
                             arg == "--list" || arg == "--threads" || arg == "--tempo" ||
                             arg == "--down" || arg == "--home" || arg == "--name" ||
                             arg == "--proxy" || arg == "--min-size" || arg == "--types";
    if (!takes_value) {
      if (!out.headless) continue;  // the window's own arguments are not ours to judge
      return fail("不明な引数です: " + arg);
    }
    if (i + 1 >= args.size()) return fail(arg + " には値が必要です");
    const std::string& value = args[++i];
    if (arg == "--keyword") {
      o.keyword = value;
    } else if (arg == "--collect") {
      o.collect_url = value;
    } else if (arg == "--list") {
      o.list_file = value;
    } else if (arg == "--down") {
      o.down = value;
    } else if (arg == "--name") {
      o.name = value;
    } else if (arg == "--proxy") {
      const std::size_t colon = value.rfind(':');
      const auto port = colon == std::string::npos ? std::nullopt : Number(value.substr(colon + 1));
      if (colon == 0 || !port || *port < 1 || *port > 65535) {
        return fail("--proxy には ホスト:ポート を指定してください: " + value);
      }
      o.proxy = value;
    } else if (arg == "--min-size") {
      const std::size_t eq = value.find('=');
      const auto kb = eq == std::string::npos ? std::nullopt : Number(value.substr(eq + 1));
      if (eq == 0 || !kb || *kb < 0) {
        return fail("--min-size には 種類=KB を指定してください: " + value);
      }
      o.min_sizes.emplace_back(value.substr(0, eq), *kb);
    } else if (arg == "--types") {
      o.types = common::ReadCommaText(value);
      std::erase(o.types, std::string());
      if (o.types.empty()) return fail("--types には拡張子を指定してください");
    } else if (arg == "--home") {
      // read by the program start
    } else {
      const auto number = Number(value);
      if (!number || *number < 0) return fail(arg + " には 0 以上の整数を指定してください");
      if (arg == "--engine") o.engine = *number;
      if (arg == "--threads") o.threads = *number;
      if (arg == "--tempo") o.tempo = *number;
    }
  }
  if (out.headless && !out.help) {
    const int origins =
        !o.keyword.empty() + !o.collect_url.empty() + !o.list_file.empty() + o.resume;
    if (origins != 1) {
      return fail("--keyword、--collect、--list、--resume のうちどれか一つを指定してください");
    }
    if (o.threads && (*o.threads < 1 || *o.threads > 15)) {
      return fail("--threads には 1 から 15 までを指定してください");
    }
  }
  return out;
}

namespace {

// The file types a --min-size or --types name means: its number 1..8, or every type whose
// extension list holds the extension.
std::vector<std::size_t> TypesNamed(const std::string& name, const ZarnSettings& settings) {
  std::vector<std::size_t> out;
  if (const auto number = Number(name); number) {
    if (*number >= 1 && *number <= kFileTypeCount)
      out.push_back(static_cast<std::size_t>(*number - 1));
    return out;
  }
  for (std::size_t i = 0; i < settings.file_types.size(); ++i) {
    for (const std::string& ext : common::ReadCommaText(settings.file_types[i].extensions)) {
      if (common::SameTextNoCase(ext, name)) {
        out.push_back(i);
        break;
      }
    }
  }
  return out;
}

}  // namespace

std::string ApplyHeadlessOverrides(const HeadlessOptions& o, ZarnSettings& settings) {
  if (o.threads) settings.threads = *o.threads;
  if (o.tempo) settings.tempo = kTempoRange.Clamp(*o.tempo);
  if (!o.down.empty()) {
    std::string folder = common::Utf8ToCp932(o.down);
    if (folder.back() != '/') folder += '/';
    settings.download_folder = folder;
  }
  if (!o.name.empty()) settings.user_name = common::Utf8ToCp932(o.name);
  // Nobody is there to tell the heroine's name.
  if (settings.user_name.empty()) settings.user_name = common::Sj("リセ");
  if (o.robots) settings.robots = true;
  if (!o.proxy.empty()) {
    settings.use_proxy = true;
    settings.proxies = {o.proxy};
  }
  if (!o.types.empty()) {
    // Each type keeps only the extensions asked for; one asked for that no type lists joins
    // the last type, "その他".
    std::array<std::vector<std::string>, kFileTypeCount> kept;
    for (const std::string& name : o.types) {
      std::vector<std::size_t> types = TypesNamed(name, settings);
      if (Number(name)) {
        if (types.empty()) return "--types の種類は 1 から 8 までです: " + name;
        for (const std::string& ext :
             common::ReadCommaText(settings.file_types[types.front()].extensions)) {
          kept[types.front()].push_back(ext);
        }
        continue;
      }
      if (types.empty()) types.push_back(kFileTypeCount - 1);
      for (std::size_t t : types) kept[t].push_back(name);
    }
    settings.always_extensions.clear();
    for (std::size_t i = 0; i < settings.file_types.size(); ++i) {
      settings.file_types[i].collect = !kept[i].empty();
      if (!kept[i].empty()) settings.file_types[i].extensions = common::WriteCommaText(kept[i]);
    }
  }
  for (const auto& [name, kb] : o.min_sizes) {
    const std::vector<std::size_t> types = TypesNamed(name, settings);
    if (types.empty()) return "--min-size の種類がわかりません: " + name;
    const long long bytes = std::min<long long>(kb * 1024, kMinSizeRange.max);
    for (std::size_t t : types) {
      settings.file_types[t].min_size = kMinSizeRange.Clamp(static_cast<int>(bytes));
    }
  }
  return {};
}

ZarnSettings KeepOnlyRunResults(const ZarnSettings& stored, const ZarnSettings& after_run) {
  ZarnSettings kept = stored;
  kept.total_downloads = after_run.total_downloads;
  kept.keyword_box = after_run.keyword_box;
  kept.address_box = after_run.address_box;
  return kept;
}

std::string HeadlessUsage() {
  return "使い方: zarn [--home DIR] [--headless 実行内容 [設定]]\n"
         "\n"
         "--headless  ウィンドウを出さずに一回だけ実行し、終わると終了します。\n"
         "実行内容（どれか一つ）:\n"
         "  --keyword 語句   検索して即座に収集します（--engine N で検索エンジンを選択）\n"
         "  --collect URL    そのページから収集します\n"
         "  --list FILE      アドレスの一覧（一行に一つ、または vorlane のリスト）を巡回します\n"
         "                   FILE に - を指定すると標準入力から読みます\n"
         "  --resume         再起リスト（ホームの Cemetery.csv）の続きをダウンロードします\n"
         "設定（zarn.ini の値をこの実行だけ置き換えます）:\n"
         "  --threads N      同時に動く処理の数 (1-15)\n"
         "  --tempo MS       ファイルごとの待ち時間 (ミリ秒)\n"
         "  --down DIR       ダウンロード先フォルダ\n"
         "  --name 名前      連載小説の主人公の名前（省略時は保存された名前、なければ「リセ」）\n"
         "  --proxy HOST:PORT  すべての要求をこの HTTP プロクシ経由にします\n"
         "  --min-size 種類=KB  その種類（1-8 または拡張子）の最小ファイルサイズ（繰り返し可）\n"
         "  --types 拡張子,...  これらの拡張子（または種類の番号 1-8）だけを収集します\n"
         "  --robots         サイトの robots.txt に従います\n"
         "  --quiet          連載小説を標準出力に書きません\n"
         "  --json           最後に結果を JSON で標準出力に書きます（連載小説は書きません）\n"
         "\n"
         "設定は zarn.ini "
         "に保存されません。保存されるのは結果（総ダウンロード数と履歴）だけです。\n"
         "--list のファイルで収集する種類のファイルを指す行は、そのファイルをダウンロードします。\n"
         "実行中の連載小説は標準出力に、進み具合と結果は標準エラー出力に書きます。\n"
         "終了コード:\n"
         "  0    実行の終わり\n"
         "  1    実行の開始が拒否された（ダウンロード先フォルダがないなど）\n"
         "  2    引数の誤り\n"
         "  3    同じホームで別の zarn が動いている\n"
         "  4    何も取得できなかった（アドレスの誤り、ホストが見つからない、接続できない、404 "
         "など）\n"
         "  5    ディスクがいっぱい、またはダウンロード先に書き込めない\n"
         "  130  SIGINT で止めた（143 は SIGTERM、129 は SIGHUP）\n"
         "SIGINT と SIGTERM は停止ボタンと同じく実行を止め、記録を書いてから 10 "
         "秒以内に終了します。\n";
}

std::vector<std::string> ReadAddressList(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // `start` may equal the size after a final newline: "a\n" gives "a", then one empty line that is
  // skipped, then start = 3 ends the loop.
  while (start <= text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = common::Trim(std::string_view(text).substr(start, end - start));
    start = end + 1;
    // Tested after trimming, so an indented "#" line is skipped as well.
    if (line.empty() || line.front() == '#') continue;
    // A leading quote marks a comma-text line, of which only the first field is kept; if that
    // field is empty, the line adds nothing.
    if (line.front() == '"') {
      const auto fields = common::ReadCommaText(line);
      if (!fields.empty() && !fields.front().empty()) out.push_back(fields.front());
      continue;
    }
    out.push_back(line);
  }
  return out;
}

}  // namespace zarn
