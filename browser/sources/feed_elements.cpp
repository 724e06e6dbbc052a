/*
 * Tells what a feed's XML elements are and turns them into one-line text, absolute addresses and
 * dates for the list's rows. IsFeedElement is the base test, by name space when the element has
 * one and by its written name otherwise; IsFeedChild loosens it for RSS, and FeedChild searches
 * with both. The text, link and date functions build on these tests, except that a date is first
 * looked for in the item's raw markup. Nothing is kept between calls, and a missing part comes
 * back as nullptr or an empty string, which lets callers try one source after another.
 */
#include "browser/sources/feed_elements.h"

#include <array>

#include "browser/lists/top_row.h"
#include "browser/sources/feed_reader.h"
#include "common/blank_runs.h"
#include "common/codeset.h"
#include "common/cp932_text.h"
#include "common/sj.h"

namespace vorlane {
namespace {

using platform::XmlElement;

bool InRssNamespace(std::string_view uri) {
  // RSS 1.0, 0.90, and the name spaces some RSS 0.9x and 2.0 feeds declare.
  for (std::string_view known :
       {"http://purl.org/rss/1.0/", "http://my.netscape.com/rdf/simple/0.9/",
        "http://backend.userland.com/rss2", "http://backend.userland.com/rss",
        "http://blogs.law.harvard.edu/tech/rss"}) {
    if (uri == known) return true;
  }
  return false;
}

bool InNamespace(std::string_view uri, FeedVocabulary vocabulary) {
  switch (vocabulary) {
    case FeedVocabulary::kRss:
      return InRssNamespace(uri);
    case FeedVocabulary::kAtom:
      return uri == "http://www.w3.org/2005/Atom" || uri == "http://purl.org/atom/ns#";
    case FeedVocabulary::kDc:
      return uri == "http://purl.org/dc/elements/1.1/";
    case FeedVocabulary::kDcTerms:
      return uri == "http://purl.org/dc/terms/";
  }
  return false;
}

std::string_view UsualPrefix(FeedVocabulary vocabulary) {
  switch (vocabulary) {
    case FeedVocabulary::kDc:
      return "dc:";
    case FeedVocabulary::kDcTerms:
      return "dcterms:";
    default:
      return "";
  }
}

// Takes the standard alphabet and the URL one, where "-" and "_" stand for 62 and 63. Padding "="
// and line breaks give -1, which Base64Decode skips.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+' || c == '-') return 62;
  if (c == '/' || c == '_') return 63;
  return -1;
}

// The bytes base64 text stands for; characters outside the alphabet are passed over.
std::string Base64Decode(std::string_view text) {
  std::string bytes;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    const int value = Base64Value(c);
    if (value < 0) continue;
    // Each character adds 6 bits, and a byte leaves from the top once 8 are waiting. "QUI=" gives
    // 16, 20 and 8: after two characters 12 bits wait, "A" leaves and 4 stay; after the third 10
    // wait, "B" leaves and 2 stay. Those last bits are dropped. Older bits stay in `bits` but the
    // 0xFF mask hides them.
    bits = (bits << 6) | static_cast<unsigned>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return bytes;
}

// The text of a feed element: an Atom 0.3 text in mode "base64" decoded (the decoded bytes
// are the document's characters, UTF-8 as feeds write them, else the Japanese code set).
std::string ElementText(XmlElement& element) {
  std::string text = element.Text();
  if (element.Attribute("mode") != "base64") return text;
  const std::string bytes = Base64Decode(text);
  const common::CodeSet set = common::DetectCodeSet(bytes);
  return set == common::CodeSet::kUtf8 ? common::Utf8ToCp932(bytes) : common::ToCp932(bytes, set);
}

bool IsWebAddress(std::string_view text) {
  return common::FindNoCase(text, "http://") == 0 || common::FindNoCase(text, "https://") == 0;
}

}  // namespace

bool IsFeedElement(XmlElement& element, FeedVocabulary vocabulary, std::string_view local_name) {
  const std::string uri = element.NamespaceUri();
  // Once an element has a name space its prefix no longer counts, and an unknown name space is a
  // plain no, with no second try by name.
  if (!uri.empty()) return element.LocalName() == local_name && InNamespace(uri, vocabulary);
  const std::string name = element.Name();
  const std::string_view prefix = UsualPrefix(vocabulary);
  // The length test makes prefix and local name cover the whole name: "dc:date" is 3 + 4
  // characters, while "dc:update" has the right start and end but is too long.
  return name.size() == prefix.size() + local_name.size() && name.starts_with(prefix) &&
         name.ends_with(local_name);
}

bool IsFeedChild(XmlElement& parent, XmlElement& child, FeedVocabulary vocabulary,
                 std::string_view local_name) {
  if (IsFeedElement(child, vocabulary, local_name)) return true;
  // A feed that puts RSS in a name space of its own: the element in its parent's name space.
  if (vocabulary != FeedVocabulary::kRss || child.LocalName() != local_name) return false;
  const std::string own = parent.NamespaceUri();
  // Without the test for empty, a parent and child that both lack a name space would match here,
  // although IsFeedElement has just refused the child's written name.
  return !own.empty() && child.NamespaceUri() == own;
}

XmlElement* FeedChild(XmlElement* parent, FeedVocabulary vocabulary, std::string_view local_name) {
  if (parent == nullptr) return nullptr;
  // Two passes, so that a child in a known vocabulary wins over an earlier one that matches only
  // by sharing its parent's name space. One loop with IsFeedChild would return whichever came
  // first.
  for (XmlElement* child = parent->FirstChild(); child; child = child->NextSibling()) {
    if (IsFeedElement(*child, vocabulary, local_name)) return child;
  }
  for (XmlElement* child = parent->FirstChild(); child; child = child->NextSibling()) {
    if (IsFeedChild(*parent, *child, vocabulary, local_name)) return child;
  }
  return nullptr;
}

std::string FeedChildText(XmlElement* parent, FeedVocabulary vocabulary,
                          std::string_view local_name) {
  XmlElement* child = FeedChild(parent, vocabulary, local_name);
  return child != nullptr ? common::CollapseBlanks(ElementText(*child)) : std::string();
}

std::string RssLink(XmlElement& element) {
  if (XmlElement* link = FeedChild(&element, FeedVocabulary::kRss, "link")) {
    const std::string text = common::CollapseBlanks(link->Text());
    // The address is resolved by the element it was read from, hence FeedChild here and not
    // FeedChildText. A `link` with no text falls through to the `guid`.
    if (!text.empty()) return link->ResolveUri(text);
  }
  XmlElement* guid = FeedChild(&element, FeedVocabulary::kRss, "guid");
  if (guid == nullptr) return {};
  const std::string text = common::CollapseBlanks(guid->Text());
  const std::string permalink =
      common::LowerCase(common::CollapseBlanks(guid->Attribute("isPermaLink")));
  if (text.empty() || permalink == "false") return {};
  if (permalink == "true" || IsWebAddress(text)) return guid->ResolveUri(text);
  return {};
}

std::string AtomLink(XmlElement& element) {
  XmlElement* first = nullptr;
  for (XmlElement* child = element.FirstChild(); child; child = child->NextSibling()) {
    if (!IsFeedElement(*child, FeedVocabulary::kAtom, "link")) continue;
    const std::string rel = common::CollapseBlanks(child->Attribute("rel"));
    if (rel.empty() || rel == "alternate") {
      first = child;
      break;
    }
    // Remembers the first link of any kind as the fallback while the search goes on. With "self"
    // then "alternate", the second replaces it and ends the loop; with "self" and "edit", "self"
    // stays.
    if (first == nullptr) first = child;
  }
  if (first == nullptr) return {};
  const std::string href = common::CollapseBlanks(first->Attribute("href"));
  return href.empty() ? href : first->ResolveUri(href);
}

std::string FeedDateText(XmlElement& item) {
  std::string text = ItemDateText(item.Xml());
  if (!text.empty()) return text;
  struct Source {
    FeedVocabulary vocabulary;
    const char* name;
  };
  // The order decides which date is shown when an item has several. The first entry still matters
  // after ItemDateText, which knows only the literal "dc:date": it finds a Dublin Core date
  // written with another prefix.
  static constexpr std::array<Source, 8> kInPreference{{
      {FeedVocabulary::kDc, "date"},
      {FeedVocabulary::kDcTerms, "modified"},
      {FeedVocabulary::kAtom, "updated"},
      {FeedVocabulary::kAtom, "modified"},
      {FeedVocabulary::kAtom, "published"},
      {FeedVocabulary::kAtom, "issued"},
      {FeedVocabulary::kDcTerms, "issued"},
      {FeedVocabulary::kDcTerms, "created"},
  }};
  for (const Source& source : kInPreference) {
    text = W3cDateText(FeedChildText(&item, source.vocabulary, source.name));
    if (!text.empty()) return text;
  }
  return {};
}

std::string NotARowMarker(std::string text) {
  const std::string& star = common::Sj("＊");
  for (std::size_t at = common::FindSjis(text, kHeadingMark); at != std::string::npos;
       at = common::FindSjis(text, kHeadingMark, at + 2)) {
    // Only the one-byte "*" is replaced, so the two plus signs stay. The search resumes at `at +
    // 2`, the first byte of the new two-byte character, and so never starts in the middle of one.
    text.replace(at + 2, 1, star);
  }
  return text;
}

}  // namespace vorlane
