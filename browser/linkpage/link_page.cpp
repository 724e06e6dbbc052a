/*
 * Builds the HTML of a link collection page as a list of CP932 lines: header, one row per link,
 * footer. A caller first checks the required fields, then strips the angle brackets, then joins
 * header, rows and footer in that order; the header opens the body and the footer closes it. The
 * functions keep no state and write values into the markup as they are given.
 */
#include "browser/linkpage/link_page.h"

#include <algorithm>

#include "common/codeset.h"

namespace vorlane {
namespace {

void StripBrackets(std::string& text) {
  // "<" and ">" are ASCII below 0x40 and never the trail byte of a CP932 character.
  std::erase(text, '<');
  std::erase(text, '>');
}

// Empty entries keep their comma, so the nth title and the nth address belong together: one filled
// entry followed by three empty ones gives "a,,,".
std::string Joined(const LinkPageFields& fields, std::string LinkPageFields::Collection::*part) {
  std::string out;
  for (std::size_t i = 0; i < fields.others.size(); ++i) {
    if (i > 0) out += ',';
    out += fields.others[i].*part;
  }
  return out;
}

std::string Sj(std::string_view utf8) { return common::Utf8ToCp932(utf8); }

}  // namespace

LinkPageProblem CheckLinkPage(const LinkPageFields& fields) {
  if (fields.title.empty()) return LinkPageProblem::kNoTitle;
  if (fields.description.empty()) return LinkPageProblem::kNoDescription;
  return LinkPageProblem::kNone;
}

std::string LinkPageProblemText(LinkPageProblem problem) {
  switch (problem) {
    case LinkPageProblem::kNoTitle:
      return Sj("タイトルを入力して下さい");
    case LinkPageProblem::kNoDescription:
      return Sj("説明を入力して下さい");
    // Without a default case the compiler can warn when a new problem has no message; kNone gives
    // an empty text.
    case LinkPageProblem::kNone:
      break;
  }
  return {};
}

// Needed before the lines are built, since a ">" left in an address would end its tag early.
void RemoveAngleBrackets(LinkPageFields& fields) {
  StripBrackets(fields.description);
  StripBrackets(fields.title);
  StripBrackets(fields.author_url);
  StripBrackets(fields.author_title);
  for (auto& other : fields.others) {
    StripBrackets(other.url);
    StripBrackets(other.title);
  }
}

std::vector<std::string> LinkPageHeader(const LinkPageFields& f, std::string_view date) {
  const std::string d(date);
  const std::string word(kLinkPageWord);
  // Converted because the literal is UTF-8 and the page is CP932.
  const std::string wide_space = Sj("　");
  std::vector<std::string> lines = {
      "<html><head>",
      "<meta name=Vorlanelink-date content=" + d + ">",
      "<meta name=Vorlanelink-data content=" + f.description + ">",
      "<meta name=Vorlanelink-other content=" + Joined(f, &LinkPageFields::Collection::title) + ">",
      "<meta name=Vorlanelink-otherUrl content=" + Joined(f, &LinkPageFields::Collection::url) +
          ">",
      "<meta name=Vorlanelink-author content=" + f.author_title + ">",
      "<meta name=Vorlanelink-authorUrl content=" + f.author_url + ">",
  };
  if (f.japanese) {
    lines.push_back("<meta http-equiv=Content-Type content=text/html; charset=shift_jis><title>" +
                    f.title + Sj(" WebGuidepost01 WEB道しるべ</title></head><body>"));
  } else {
    lines.push_back("<title>" + f.title + wide_space + word + "</title></head><body>");
  }
  lines.push_back("<h1>" + f.title + wide_space + word + "</h1>");
  // The title decides: without one the whole author block is dropped, even if an address was
  // given.
  if (!f.author_title.empty()) {
    lines.push_back("<h4>AUTHOR</h4>");
    lines.push_back("<a href=" + f.author_url + ">" + std::string(kCollectionMark) +
                    f.author_title + "</a><br>");
  }
  lines.push_back("<h4>Date:" + d + "</h4>");
  lines.push_back("<h4>" + f.description + "</h4>");
  lines.push_back("<h2>Link</h2>");
  return lines;
}

std::string LinkPageRow(std::string_view url, std::string_view file_name) {
  std::string line = "<a href=";
  line.append(url).append(">").append(file_name).append("</a><br>");
  return line;
}

std::vector<std::string> LinkPageFooter(const LinkPageFields& f, std::string_view home_url) {
  std::vector<std::string> lines = {"<h3>Others</h3>"};
  for (const auto& other : f.others) {
    // Here the address decides; an entry with the title "Maps" reads "++*VorlanelinkMaps", and one
    // without a title is still linked as "++*Vorlanelink".
    if (other.url.empty()) continue;
    lines.push_back("<a href=" + other.url + ">" + std::string(kCollectionMark) +
                    std::string(kLinkPageWord) + other.title + "</a><br>");
  }
  lines.push_back("<hr><a href=" + std::string(home_url) + ">" + std::string(kLinkPageWord) +
                  "</a><br>");
  lines.push_back("</body></html>");
  return lines;
}

std::string LinkPageText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

}  // namespace vorlane
