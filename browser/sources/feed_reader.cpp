/*
 * Turns a parsed feed into rows for the Top list, a heading first and then its items, and holds
 * the byte-level checks used before or beside parsing. FeedRows picks the layout (Atom, RDF with
 * items beside the channel, or RSS with items inside it) and hands over to the matching helper.
 * Each helper appends to the same vector and builds its rows through FeedRow, with texts joined
 * and made harmless by JoinTitle. An empty result means the document is no feed, which differs
 * from a feed with only a heading.
 */
#include "browser/sources/feed_reader.h"

#include "browser/sources/feed_elements.h"
#include "common/cp932_text.h"
#include "common/sj.h"

namespace vorlane {
namespace {

using platform::XmlElement;
using V = FeedVocabulary;

constexpr std::size_t kDateKeep = 99;
constexpr std::size_t kDateChars = 14;
constexpr std::string_view kTitleGlue = "  -  ";

std::string JoinTitle(std::string title, const std::string& description) {
  if (!description.empty()) title += std::string(kTitleGlue) + description;
  // Cleaned after joining, so title and description are both covered. "News" and "Daily" give
  // "News  -  Daily"; an empty description adds no glue.
  return NotARowMarker(std::move(title));
}

TopRow FeedRow(std::string url, std::string date, std::string file_name) {
  return {.Url = std::move(url),
          .Url2 = std::string(kRssMark),
          .Ex = std::string(kEmptyMark),
          .Date = std::move(date),
          .Size = 0,
          .FileName = std::move(file_name)};
}

TopRow Heading(const std::string& link, const std::string& title) {
  // The mark is added after JoinTitle has cleaned the title; cleaning the finished text would
  // spoil the heading's own mark.
  return FeedRow(link, std::string(kEmptyMark), std::string(kHeadingMark) + title + " ");
}

// RSS's text `name` of an element, else Dublin Core's.
std::string RssText(XmlElement* element, std::string_view name) {
  std::string text = FeedChildText(element, V::kRss, name);
  return text.empty() ? FeedChildText(element, V::kDc, name) : text;
}

TopRow RssItem(XmlElement& item) {
  return FeedRow(RssLink(item), FeedDateText(item),
                 JoinTitle(RssText(&item, "title"), RssText(&item, "description")));
}

TopRow RssHeading(XmlElement* channel) {
  return Heading(channel != nullptr ? RssLink(*channel) : std::string(),
                 JoinTitle(RssText(channel, "title"), RssText(channel, "description")));
}

void AtomRows(XmlElement& feed, std::vector<TopRow>& rows) {
  std::string subtitle = FeedChildText(&feed, V::kAtom, "subtitle");
  if (subtitle.empty()) subtitle = FeedChildText(&feed, V::kAtom, "tagline");  // Atom 0.3
  rows.push_back(Heading(AtomLink(feed),
                         JoinTitle(FeedChildText(&feed, V::kAtom, "title"), std::move(subtitle))));
  for (XmlElement* entry = feed.FirstChild(); entry; entry = entry->NextSibling()) {
    if (!IsFeedElement(*entry, V::kAtom, "entry")) continue;
    rows.push_back(FeedRow(AtomLink(*entry), FeedDateText(*entry),
                           JoinTitle(FeedChildText(entry, V::kAtom, "title"),
                                     FeedChildText(entry, V::kAtom, "summary"))));
  }
}

// RSS 0.90 and 1.0: the items, and whatever else holds a link, stand beside the channel.
void RdfItems(XmlElement& root, XmlElement& channel, std::vector<TopRow>& rows) {
  for (XmlElement* item = root.FirstChild(); item; item = item->NextSibling()) {
    // Any sibling with a `link` counts, whatever its name. The channel is skipped because it has a
    // link too and would show again as an item below its own heading.
    if (item != &channel && FeedChild(item, V::kRss, "link") != nullptr) {
      rows.push_back(RssItem(*item));
    }
  }
}

// RSS 0.9x and 2.0: the channel's `item` elements (and, where a feed puts them beside the
// channel, those of the root).
void ChannelItems(XmlElement& root, XmlElement& channel, std::vector<TopRow>& rows) {
  const std::size_t before = rows.size();
  for (XmlElement* parent : {&channel, &root}) {
    for (XmlElement* item = parent->FirstChild(); item; item = item->NextSibling()) {
      if (IsFeedChild(*parent, *item, V::kRss, "item")) rows.push_back(RssItem(*item));
    }
    // The root is tried only when the channel gave nothing. The count is compared with `before`
    // because FeedRows has already put the heading in `rows`.
    if (rows.size() > before) return;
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
  // Starts one character before the ">" that ends the tag, which passes over attributes and any
  // dashes in them. From `<dc:date>2004-05-06</dc:date>` the value is ">2004-05-06"; W3cDateText
  // then drops ">2004-" and gives "05/06".
  const std::size_t start = close == std::string_view::npos || close == 0 ? 0 : close - 1;
  std::string_view value = after.substr(start, kDateKeep);
  value = value.substr(0, value.find('<'));
  return W3cDateText(value);
}

bool LooksLikeFeed(std::string_view bytes) {
  // An RSS channel, its element prefixed or not.
  if (bytes.find("</channel>") != std::string_view::npos ||
      bytes.find(":channel>") != std::string_view::npos) {
    return true;
  }
  // An Atom document (1.0 or 0.3): its root element is `feed` in the Atom name space.
  return (bytes.find("http://www.w3.org/2005/Atom") != std::string_view::npos ||
          bytes.find("http://purl.org/atom/ns#") != std::string_view::npos) &&
         bytes.find("feed>") != std::string_view::npos;
}

std::vector<TopRow> FeedRows(platform::XmlDocument& document) {
  std::vector<TopRow> rows;
  XmlElement* root = document.Root();
  if (IsFeedElement(*root, V::kAtom, "feed")) {
    AtomRows(*root, rows);
    return rows;
  }
  // The channel is the root's `channel`; an RSS feed without one has its first child read so.
  // Any other document (a web page in the feed's place) is no feed.
  XmlElement* channel = FeedChild(root, V::kRss, "channel");
  const std::string root_name = root->LocalName();
  if (channel == nullptr && root_name != "rss" && root_name != "RDF") return rows;
  if (channel == nullptr) channel = root->FirstChild();
  // A null channel, from a root with no children, still gives a heading, with no link or title;
  // HoldsNothing recognises that row.
  rows.push_back(RssHeading(channel));
  if (channel == nullptr) return rows;
  // Either sign is enough for the RDF layout: the root's name, or an `items` table in the channel.
  if (root->LocalName() == "RDF" || FeedChild(channel, V::kRss, "items") != nullptr) {
    RdfItems(*root, *channel, rows);
  } else {
    ChannelItems(*root, *channel, rows);
  }
  return rows;
}

bool HoldsNothing(const std::vector<TopRow>& rows) {
  if (rows.size() > 1) return false;
  // Has to match what Heading builds from an empty title, the mark and one blank. A heading with a
  // link or any title counts as content, and so does a second row.
  return rows.empty() ||
         (rows[0].Url.empty() && rows[0].FileName == std::string(kHeadingMark) + " ");
}

}  // namespace vorlane
