/*
 * Builds the HTML of a link-collection page as a list of CP932 lines. The caller checks the
 * fields, strips the angle brackets, then takes the header, one row per link and the footer in
 * that order, since the header opens the body and the footer closes it. Field texts pass through
 * one escaping routine with two modes, element text and quoted attribute value. Apart from the
 * bracket removal, which edits the fields in place, the functions only read their arguments and
 * share no state.
 */
#include "browser/linkpage/link_page.h"

#include <algorithm>

#include "common/codeset.h"
#include "common/sj.h"

namespace vorlane {
namespace {

void StripBrackets(std::string& text) {
  // "<" and ">" are ASCII below 0x40 and never the trail byte of a CP932 character.
  std::erase(text, '<');
  std::erase(text, '>');
}

bool IsAsciiAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The escapes of text and of attribute values. Every byte replaced is ASCII below 0x40, never
// the trail byte of a CP932 character, so multi-byte characters pass unchanged.
std::string Escaped(std::string_view text, bool attribute) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        // Only inside a quoted value would a plain quote end the text early.
        out += attribute ? "&quot;" : "\"";
        break;
      case '&': {
        // In a value, "&name=" is never read as a character reference, so a query's
        // separators stay as the address has them and the page's links still harvest.
        std::size_t end = i + 1;
        while (end < text.size() && IsAsciiAlnum(text[end])) ++end;
        // In a value, "?x=1&y=2" keeps its "&" because "y" is followed by "=". "&amp;" stops at
        // ";" and becomes "&amp;amp;", and "&=" has no name and is escaped too.
        const bool plain = attribute && end > i + 1 && end < text.size() && text[end] == '=';
        out += plain ? "&" : "&amp;";
        break;
      }
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string HtmlText(std::string_view text) { return Escaped(text, false); }

// The quotes are part of the result, so callers put it straight after "content=" or "href=".
std::string HtmlAttribute(std::string_view value) { return "\"" + Escaped(value, true) + "\""; }

namespace {

// Empty entries keep their place, so the n-th title belongs to the n-th address: with only the
// second of the four filled as "b" the result is ",b,,".
std::string Joined(const LinkPageFields& fields, std::string LinkPageFields::Collection::*part) {
  std::string out;
  for (std::size_t i = 0; i < fields.others.size(); ++i) {
    if (i > 0) out += ',';
    out += fields.others[i].*part;
  }
  return out;
}
}  // namespace

LinkPageProblem CheckLinkPage(const LinkPageFields& fields) {
  if (fields.title.empty()) return LinkPageProblem::kNoTitle;
  if (fields.description.empty()) return LinkPageProblem::kNoDescription;
  return LinkPageProblem::kNone;
}

std::string LinkPageProblemText(LinkPageProblem problem) {
  switch (problem) {
    case LinkPageProblem::kNoTitle:
      return common::Sj("タイトルを入力して下さい");
    case LinkPageProblem::kNoDescription:
      return common::Sj("説明を入力して下さい");
    case LinkPageProblem::kNone:
      break;
  }
  return {};
}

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
  const std::string wide_space = common::Sj("　");
  // These two are escaped once for use as element text. The meta lines start from the raw fields
  // instead, because `HtmlAttribute` escapes by its own rules and a second pass would turn "&amp;"
  // into "&amp;amp;".
  const std::string title = HtmlText(f.title);
  const std::string description = HtmlText(f.description);
  std::vector<std::string> lines = {
      "<html><head>",
      "<meta name=Vorlanelink-date content=" + HtmlAttribute(d) + ">",
      "<meta name=Vorlanelink-data content=" + HtmlAttribute(f.description) + ">",
      "<meta name=Vorlanelink-other content=" +
          HtmlAttribute(Joined(f, &LinkPageFields::Collection::title)) + ">",
      "<meta name=Vorlanelink-otherUrl content=" +
          HtmlAttribute(Joined(f, &LinkPageFields::Collection::url)) + ">",
      "<meta name=Vorlanelink-author content=" + HtmlAttribute(f.author_title) + ">",
      "<meta name=Vorlanelink-authorUrl content=" + HtmlAttribute(f.author_url) + ">",
  };
  // Only the Japanese page names a character set. Both branches must end the head and open the
  // body, because the lines that follow are body content.
  if (f.japanese) {
    lines.push_back("<meta http-equiv=Content-Type content=text/html; charset=shift_jis><title>" +
                    title + common::Sj(" WebGuidepost01 WEB道しるべ</title></head><body>"));
  } else {
    lines.push_back("<title>" + title + wide_space + word + "</title></head><body>");
  }
  lines.push_back("<h1>" + title + wide_space + word + "</h1>");
  // The title decides: an author address without a title makes no block here, though the meta line
  // above still carries it.
  if (!f.author_title.empty()) {
    lines.push_back("<h4>AUTHOR</h4>");
    lines.push_back("<a href=" + HtmlAttribute(f.author_url) + ">" + std::string(kCollectionMark) +
                    HtmlText(f.author_title) + "</a><br>");
  }
  lines.push_back("<h4>Date:" + HtmlText(d) + "</h4>");
  lines.push_back("<h4>" + description + "</h4>");
  lines.push_back("<h2>Link</h2>");
  return lines;
}

std::string LinkPageRow(std::string_view url, std::string_view file_name) {
  return "<a href=" + HtmlAttribute(url) + ">" + HtmlText(file_name) + "</a><br>";
}

std::vector<std::string> LinkPageFooter(const LinkPageFields& f, std::string_view home_url) {
  std::vector<std::string> lines = {"<h3>Others</h3>"};
  for (const auto& other : f.others) {
    // A title without an address has nothing to link to and is left out here; the header's meta
    // lists still hold it in its place.
    if (other.url.empty()) continue;
    lines.push_back("<a href=" + HtmlAttribute(other.url) + ">" + std::string(kCollectionMark) +
                    std::string(kLinkPageWord) + HtmlText(other.title) + "</a><br>");
  }
  // The program's name links only to a web address: a page meant to be published never
  // names a file of the author's machine.
  const bool web = home_url.starts_with("http://") || home_url.starts_with("https://");
  const std::string word(kLinkPageWord);
  lines.push_back(web ? "<hr><a href=" + HtmlAttribute(home_url) + ">" + word + "</a><br>"
                      : "<hr>" + word + "<br>");
  lines.push_back("</body></html>");
  return lines;
}

std::string LinkPageText(const std::vector<std::string>& lines) {
  std::string text;
  // The last line gets its CR LF too, and an empty list gives an empty text.
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

}  // namespace vorlane
