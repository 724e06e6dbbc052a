/*
 * Builds Top-list rows from a parsed feed, choosing the form by its structure. A root named "feed"
 * is read as Atom; otherwise the root's first child is the channel, and "<items>" in its markup
 * tells RSS 1.0 from RSS 2.0. In each form the heading row goes in first, and `FeedRow` fills the
 * columns that all rows share. RSS dates are cut out of the raw markup while Atom dates come from
 * the tree, but both end in `W3cDateText`.
 */
#include "browser/sources/feed_reader.h"

#include "common/cp932_text.h"
#include "common/sj.h"

namespace vorlane {
namespace {

constexpr std::size_t kDateKeep = 99;
// Five characters for "12/22", one for the full-width space and eight for "09:30:00".
constexpr std::size_t kDateChars = 14;
constexpr std::string_view kTitleGlue = "  -  ";

// "News" and "Daily" give "News  -  Daily"; without a description the title stays bare, with no
// glue at its end.
std::string JoinTitle(std::string title, const std::string& description) {
  if (!description.empty()) title += std::string(kTitleGlue) + description;
  return title;
}

Listviewval3 FeedRow(std::string url, std::string date, std::string file_name) {
  return {.Url = std::move(url),
          .Url2 = std::string(kRssMark),
          .Ex = std::string(kEmptyMark),
          .Koushinbi = std::move(date),
          .Jouhouryou = 0,
          .FileName = std::move(file_name)};
}

Listviewval3 Heading(const std::string& link, const std::string& title) {
  return FeedRow(link, std::string(kEmptyMark), std::string(kHeadingMark) + title + " ");
}

Listviewval3 Item(platform::XmlElement& item, std::string date) {
  return FeedRow(
      platform::TextAt(&item, "link"), std::move(date),
      JoinTitle(platform::TextAt(&item, "title"), platform::TextAt(&item, "description")));
}

// An Atom link: the address of the element's first `link` that is the alternate one (its
// "rel" is "alternate" or absent), else of its first `link`.
std::string AtomLink(platform::XmlElement& element) {
  std::string first;
  for (platform::XmlElement* child = element.FirstChild(); child; child = child->NextSibling()) {
    if (child->Name() != "link") continue;
    const std::string rel = child->Attribute("rel");
    if (rel.empty() || rel == "alternate") return child->Attribute("href");
    // A "self" link that stands before the alternate one is only remembered, and is returned when
    // no alternate follows.
    if (first.empty()) first = child->Attribute("href");
  }
  return first;
}

void AtomRows(platform::XmlElement& feed, std::vector<Listviewval3>& rows) {
  rows.push_back(Heading(AtomLink(feed), JoinTitle(platform::TextAt(&feed, "title"),
                                                   platform::TextAt(&feed, "subtitle"))));
  for (platform::XmlElement* entry = feed.FirstChild(); entry; entry = entry->NextSibling()) {
    if (entry->Name() != "entry") continue;
    rows.push_back(
        FeedRow(AtomLink(*entry), W3cDateText(platform::TextAt(entry, "updated")),
                JoinTitle(platform::TextAt(entry, "title"), platform::TextAt(entry, "summary"))));
  }
}

}  // namespace

std::string W3cDateText(std::string_view value) {
  if (value.empty()) return {};
  const std::size_t dash = value.find('-');
  std::string_view rest = dash == std::string_view::npos ? value : value.substr(dash + 1);
  rest = rest.substr(0, kDateKeep);
  std::string text;
  for (char c : rest) {
    if (c == 'T') {
      text += common::Sj("　");
    } else {
      text += c == '-' ? '/' : c;
    }
  }
  return common::CutChars(text, kDateChars);
}

std::string ItemDateText(std::string_view item_xml) {
  const std::size_t at = item_xml.find("dc:date");
  if (at == std::string_view::npos) return {};
  std::string_view after = item_xml.substr(at + 7);
  const std::size_t close = after.find('>');
  // The value starts one byte before the ">" or, when the tag has no attributes, at the ">"
  // itself: ">2026-06-03T12:34:56". The stray bytes do no harm in such a value, because
  // `W3cDateText` drops everything up to the first dash, the year included.
  const std::size_t start = close == std::string_view::npos || close == 0 ? 0 : close - 1;
  std::string_view value = after.substr(start, kDateKeep);
  value = value.substr(0, value.find('<'));
  return W3cDateText(value);
}

bool LooksLikeFeed(std::string_view bytes) {
  // A plain search of the bytes, so that it works before anything is parsed. The Atom test below
  // asks for the closing tag as well as the name space, since another kind of document may mention
  // the name space alone.
  if (bytes.find("</channel>") != std::string_view::npos) return true;
  // An Atom document: its root element is `feed` in the Atom name space.
  return bytes.find("http://www.w3.org/2005/Atom") != std::string_view::npos &&
         bytes.find("</feed>") != std::string_view::npos;
}

std::vector<Listviewval3> FeedRows(platform::XmlDocument& document) {
  std::vector<Listviewval3> rows;
  platform::XmlElement* root = document.Root();
  if (root->Name() == "feed") {
    AtomRows(*root, rows);
    return rows;
  }
  platform::XmlElement* channel = root->FirstChild();
  rows.push_back(Heading(
      platform::TextAt(channel, "link"),
      JoinTitle(platform::TextAt(channel, "title"), platform::TextAt(channel, "description"))));
  // The code below uses the channel as an object, so a root without children ends here with its
  // heading row alone.
  if (channel == nullptr) return rows;
  if (channel->Xml().find("<items>") != std::string::npos) {
    // RSS 1.0: the items, and whatever else holds a link, follow the channel.
    for (platform::XmlElement* item = channel->NextSibling(); item; item = item->NextSibling()) {
      // The markup is taken once, for both the link test and the date.
      const std::string xml = item->Xml();
      if (xml.find("<link>") != std::string::npos) rows.push_back(Item(*item, ItemDateText(xml)));
    }
    return rows;
  }
  // RSS 2.0: the channel's first item and every element after it.
  platform::XmlElement* item = channel->Find("item");
  // Starting at the first item passes over the channel's own title and link, which the heading has
  // used. An item without "dc:date" gets an empty date.
  for (; item; item = item->NextSibling()) rows.push_back(Item(*item, ItemDateText(item->Xml())));
  return rows;
}

}  // namespace vorlane
