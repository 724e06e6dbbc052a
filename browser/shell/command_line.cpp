#include "browser/shell/command_line.h"

#include <string_view>

namespace vorlane {
namespace {

// The value of option `name` at `args[i]`, given as "NAME VALUE" or "NAME=VALUE"; nullopt
// when `args[i]` is not that option. `i` moves past what was read; `missing` is set when the
// option came without its value.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i,
                                       std::string_view name, bool& missing) {
  const std::string& a = args[i];
  if (a == name) {
    if (i + 1 >= args.size()) {
      missing = true;
      return std::string();
    }
    return args[++i];
  }
  if (a.size() > name.size() && a.starts_with(name) && a[name.size()] == '=') {
    return a.substr(name.size() + 1);
  }
  return std::nullopt;
}

}  // namespace

VorlaneArguments ParseVorlaneArguments(const std::vector<std::string>& args) {
  VorlaneArguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool missing = false;
    if (a == "--help" || a == "-h") {
      parsed.help = true;
    } else if (a == "--home") {
      // The program start reads the home and its folder; the folder is never an option here.
      parsed.rest.push_back(a);
      if (i + 1 < args.size()) parsed.rest.push_back(args[++i]);
    } else if (auto words = OptionValue(args, i, "--search", missing)) {
      if (missing) parsed.error = "--search のあとに検索する言葉を指定してください";
      parsed.search = std::move(*words);
    } else if (auto site = OptionValue(args, i, "--site", missing)) {
      if (missing) parsed.error = "--site のあとにサイト名を指定してください";
      parsed.site = std::move(*site);
    } else {
      parsed.rest.push_back(a);
    }
  }
  return parsed;
}

std::string VorlaneUsage() {
  return "使い方: vorlane [オプション] [アドレスまたはファイル]\n"
         "\n"
         "  アドレスまたはファイル  ホームページのあとにページウィンドウで開く\n"
         "  --home フォルダ         設定とデータを置くプログラムフォルダ\n"
         "  --search 言葉           起動して言葉をキーワード検索する (キーワード欄で Enter を\n"
         "                          押したのと同じ。最初のページが表示されてから検索する)\n"
         "  --site サイト名         検索サイトを選んで起動する (Pageif のサイトファイルの名前、\n"
         "                          大文字と小文字は区別しない)\n"
         "  --version               版を表示して終わる\n"
         "  --help                  この説明を表示して終わる\n";
}

std::string UnknownSiteMessage(const std::string& name) {
  return "vorlane: 検索サイト「" + name + "」はありません。検索せずに起動します。";
}

}  // namespace vorlane
