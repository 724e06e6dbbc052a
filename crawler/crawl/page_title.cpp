#include "crawler/crawl/page_title.h"

#include <utility>
#include <vector>

#include "common/cp932_text.h"
#include "common/sj.h"

namespace zarn {
namespace {

using Replacement = std::pair<std::string, std::string>;
using Replacements = std::vector<Replacement>;

// Builds a table of replacements; literals are written in UTF-8 and held in CP932.
Replacements Table(std::initializer_list<std::pair<const char*, const char*>> rows) {
  Replacements out;
  out.reserve(rows.size());
  for (const auto& [from, to] : rows) out.emplace_back(common::Sj(from), common::Sj(to));
  return out;
}

// Applies each replacement in turn to the whole text, letter case ignored; the order matters
// (a later row sees what the earlier rows made).
std::string ApplyInOrder(std::string text, const Replacements& table) {
  for (const auto& [from, to] : table) {
    if (common::FindNoCase(text, from) == std::string::npos) continue;
    text = common::ReplaceAllNoCase(text, from, to);
  }
  return text;
}

// The blank rows stand last because earlier rows create blanks: "a&nbsp;b" becomes "a&nbsp b",
// then "a  b", then "a b".
const Replacements& TitleCleaning() {
  static const Replacements table = Table({
      {"\t", " "},    {"\n", ""},  {"\r", ""},  {"\\", " "}, {"/", " "},   {".", " "},
      {"*", " "},     {"?", " "},  {"\"", " "}, {"<", " "},  {">", " "},   {";", " "},
      {"|", " "},     {":", " "},  {"-", ""},   {"・", " "}, {"　", " "},  {"&nbsp", " "},
      {"&quot", " "}, {"&lt", ""}, {"&gt", ""}, {";", ""},   {"   ", " "}, {"  ", " "},
  });
  return table;
}

// Longer words must stay ahead of the words they contain: with "new" before "news" an "s" would be
// left over, and with "page" before "homepage" a "home".
const Replacements& CandidateCleaning() {
  static const Replacements table = Table({
      {"を", " "},          {"[", " "},           {"]", " "},
      {"：", ""},           {"新しいページ", ""}, {"無題ドキュメント", ""},
      {"ホームページ", ""}, {"ページ", ""},       {"の", " "},
      {"かんして", " "},    {"関して", " "},      {"”", ""},
      {"news", ""},         {"new", ""},          {"welcome", ""},
      {"homepage", ""},     {"page", ""},         {"!", ""},
      {"-", " "},           {"[", " "},           {"]", " "},
      {"(", " "},           {")", " "},           {"－", " "},
      {"”", " "},           {"【", ""},           {"】", ""},
      {"―", " "},           {"≪", " "},           {"≫", " "},
      {"＆", ""},           {"（", ""},           {"）", ""},
      {"／", ""},           {"！", ""},           {"。", " "},
      {"、", " "},          {"，", " "},          {"      ", " "},
      {"     ", " "},       {"    ", " "},        {"   ", " "},
      {"  ", " "},
  });
  return table;
}

const std::vector<std::string>& LinkPageWords() {
  static const std::vector<std::string> words = {
      common::Sj("結果"), common::Sj("検索"), "link", common::Sj("リンク"), "search", "result",
  };
  return words;
}

constexpr std::size_t kMaxCandidateBytes = 220;
constexpr std::size_t kMinCandidateBytes = 10;

}  // namespace

std::string CleanTitle(std::string_view raw_title) {
  // Control characters go first, at every byte: a line break after a lead byte would pass the
  // table as that byte's trail and end up in a file name and a Cemetery.csv row. A tab becomes
  // a blank, as the table has it.
  std::string text;
  text.reserve(raw_title.size());
  for (const char c : raw_title) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
      text += ' ';
    } else if (byte >= 0x20 && byte != 0x7F) {
      text += c;
    }
  }
  // The table's ";" rules would break the references of characters beyond CP932.
  return common::EditBetweenReferences(
      text, [](std::string_view run) { return ApplyInOrder(std::string(run), TitleCleaning()); });
}

// The words match anywhere in the title, so "links" and "research" count as well.
bool IsLinkPageTitle(std::string_view cleaned_title) {
  for (const std::string& word : LinkPageWords()) {
    if (common::ContainsNoCase(cleaned_title, word)) return true;
  }
  return false;
}

// A keyword with a leading blank is returned whole, since an empty first word would make every
// page off-topic. The result points into the argument and must not outlive it.
std::string_view FirstKeywordWord(std::string_view folder_keyword) {
  const std::size_t blank = folder_keyword.find(' ');
  if (blank == std::string_view::npos || blank == 0) return folder_keyword;
  return folder_keyword.substr(0, blank);
}

bool IsOnTopic(std::string_view cleaned_title, std::string_view first_word) {
  return !first_word.empty() && common::ContainsNoCase(cleaned_title, first_word);
}

std::string Explanation(std::string_view cleaned_title, bool describe_files) {
  if (!describe_files || cleaned_title.empty()) return {};
  std::string out(cleaned_title);
  // CleanTitle has removed the title's own dashes, so this one marks where the title ends.
  out += '-';
  return out;
}

// "Welcome to my homepage" is lower-cased, loses "welcome" and "homepage" and then its leading
// blank; the 6 bytes left, "to my ", are under the minimum of 10, so nothing is learned.
std::string KeywordCandidates(std::string_view cleaned_title) {
  std::string words = ApplyInOrder(common::LowerCase(cleaned_title), CandidateCleaning());
  // One blank is enough to remove here, as the table's last rows have already shrunk longer runs.
  if (!words.empty() && words[0] == ' ')
    words = common::CutBytes(words.substr(1), kMaxCandidateBytes);
  if (words.size() < kMinCandidateBytes) return {};
  // Bytes 0xA4 and 0xA5 are the kana rows of EUC-JP: text that was not decoded.
  if (words.find_first_of("\xA4\xA5=") != std::string::npos) return {};
  if (words.find_first_of("@#") != std::string::npos) return {};
  return words;
}

}  // namespace zarn
