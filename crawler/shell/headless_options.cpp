/*
 * Turns the command line into options or an error message, and splits a list file into addresses.
 * The parser makes one pass over the arguments, stopping at the first error, and checks rules that
 * span several options only after the loop, so their order does not matter there. Nothing is run
 * or opened here.
 */
#include "crawler/shell/headless_options.h"

#include <charconv>

#include "common/comma_text.h"
#include "common/cp932_text.h"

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
  // Returns a copy of the result, including the options read before the error.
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
    if (arg == "--resume") {
      o.resume = true;
      continue;
    }
    const bool takes_value = arg == "--keyword" || arg == "--engine" || arg == "--collect" ||
                             arg == "--list" || arg == "--threads" || arg == "--tempo" ||
                             arg == "--down" || arg == "--home" || arg == "--name";
    if (!takes_value) {
      // Order matters here: an unknown argument before --headless is skipped, while the same one
      // after it is an error.
      if (!out.headless) continue;  // the window's own arguments are not ours to judge
      return fail("不明な引数です: " + arg);
    }
    if (i + 1 >= args.size()) return fail(arg + " には値が必要です");
    // The next argument is taken whatever it looks like, so "--keyword --quiet" searches for
    // "--quiet" and does not set quiet.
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
    } else if (arg == "--home") {
      // read by the program start
    } else {
      // Only --engine, --threads and --tempo get this far. Zero passes here, and the thread range
      // is checked after the loop.
      const auto number = Number(value);
      if (!number || *number < 0) return fail(arg + " には 0 以上の整数を指定してください");
      if (arg == "--engine") o.engine = *number;
      if (arg == "--threads") o.threads = *number;
      if (arg == "--tempo") o.tempo = *number;
    }
  }
  // A request for help needs no origin, so these checks are skipped for it.
  if (out.headless && !out.help) {
    // Each condition adds 0 or 1. An option given with an empty value counts as not given, so
    // --keyword "" alone makes 0 and is refused.
    const int origins =
        !o.keyword.empty() + !o.collect_url.empty() + !o.list_file.empty() + o.resume;
    if (origins != 1) {
      return fail("--keyword、--collect、--list、--resume のうちどれか一つを指定してください");
    }
    // Without --threads the optional is empty and no range applies.
    if (o.threads && (*o.threads < 1 || *o.threads > 15)) {
      return fail("--threads には 1 から 15 までを指定してください");
    }
  }
  return out;
}

// The thread range in this text must match the check in ParseHeadlessArguments.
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
         "  --quiet          連載小説を標準出力に書きません\n"
         "\n"
         "実行中の連載小説は標準出力に、進み具合と結果は標準エラー出力に書きます。\n"
         "終了コード: 0 実行の終わり、1 実行の開始が拒否された、2 引数の誤り\n"
         "SIGINT と SIGTERM は停止ボタンと同じく実行を止め、記録を書いてから終了します。\n";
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
