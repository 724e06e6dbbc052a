#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "browser/lists/listviewval3.h"
#include "platform/xml.h"

namespace vorlane {

// Reading a feed into Top-list rows (`GetRss`). Pure functions of the document; any thread.

// The date text of an item from its markup: the `dc:date` value as month/day, a full-width
// space and the time ("06/03　12:34:56"), the year and the zone offset dropped; empty when the
// markup holds no "dc:date".
std::string ItemDateText(std::string_view item_xml);
// The same form of a W3C date-time value itself ("2026-12-22T09:30:00+09:00").
std::string W3cDateText(std::string_view value);

// Whether fetched bytes are a feed to register: an RSS channel, or an Atom feed.
bool LooksLikeFeed(std::string_view bytes);

// The heading row of the feed and a row per item: RSS 1.0 (items beside the channel), RSS 2.0
// (items inside it) and Atom (entries inside the feed, read as RSS 2.0 items).
std::vector<Listviewval3> FeedRows(platform::XmlDocument& document);

}  // namespace vorlane
