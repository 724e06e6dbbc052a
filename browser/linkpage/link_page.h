#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

// The fields of the link-collection page window "VorLane Link". Texts are CP932.
struct LinkPageFields {
  struct Collection {
    std::string url;
    std::string title;
  };
  std::string title;                 // Edit1, required
  std::string description;           // Memo1, required; its lines joined by CR LF
  std::string author_url;            // Edit2
  std::string author_title;          // Edit3
  bool japanese = true;              // ComboBox1: "日本語", else "英語"
  std::array<Collection, 4> others;  // Edit4 to Edit11
};

// The page's link text and the marker of links to other collections: a collection harvested
// into the Top list turns those links into heading rows.
inline constexpr std::string_view kLinkPageWord = "Vorlanelink";
inline constexpr std::string_view kCollectionMark = "++*";

// What stops the page from being made, in the order it is checked.
enum class LinkPageProblem { kNone, kNoTitle, kNoDescription };
LinkPageProblem CheckLinkPage(const LinkPageFields& fields);
// The message shown for a problem (CP932): "タイトルを入力して下さい", "説明を入力して下さい".
std::string LinkPageProblemText(LinkPageProblem problem);

// `Tagnuki`: every "<" and ">" removed from the description and then from every box.
void RemoveAngleBrackets(LinkPageFields& fields);

// CP932 text as the page holds it: "&", "<" and ">" escaped.
std::string HtmlText(std::string_view text);
// An attribute value as the page holds it: in double quotes, with "\"", "<", ">" and every "&"
// that could be read as a character reference escaped ("&name=" of a query stays plain).
std::string HtmlAttribute(std::string_view value);

// The page's lines; every text from the boxes and the list is escaped and every value quoted.
// `date` is today in the short date form; `home_url` is where the footer's link to the
// program points: without a web address there, the program's name stands without a link.
std::vector<std::string> LinkPageHeader(const LinkPageFields& fields, std::string_view date);
std::string LinkPageRow(std::string_view url, std::string_view file_name);
std::vector<std::string> LinkPageFooter(const LinkPageFields& fields, std::string_view home_url);

// The lines as one text for saving or previewing, each ended by CR LF.
std::string LinkPageText(const std::vector<std::string>& lines);

}  // namespace vorlane
