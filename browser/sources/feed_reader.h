#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "browser/lists/top_row.h"
#include "platform/xml.h"

namespace vorlane {

// Reading a feed into Top-list rows (`GetRss`). Pure functions of the document; any thread.

// The date text of an item from its markup: the `dc:date` value as month/day, a full-width
// space and the time ("06/03　12:34:56"), the year and the zone offset dropped; empty when the
// markup holds no "dc:date".
std::string ItemDateText(std::string_view item_xml);
// The same form of a W3C date-time value itself ("2026-12-22T09:30:00+09:00").
std::string W3cDateText(std::string_view value);

// Whether fetched bytes are a feed to register: an RSS channel (prefixed or not), or an Atom
// 1.0 or 0.3 feed.
bool LooksLikeFeed(std::string_view bytes);

// The heading row of the feed and a row per item: RSS 0.90 and 1.0 (items beside the channel,
// with whatever else there holds a link), RSS 0.9x and 2.0 (the channel's `item` elements) and
// Atom 1.0 and 0.3 (entries inside the feed). Elements are found by name space, whatever their
// prefix; Dublin Core's title and description stand in for missing ones. Links are made
// absolute against xml:base and the feed's address; an item without a link takes its guid when
// that is a permalink. Texts are on one line, and no feed text makes a row a heading. A
// document that is no feed (its root none of rss, RDF and feed, and without a channel) gives
// no row.
std::vector<TopRow> FeedRows(platform::XmlDocument& document);

// Whether the rows of a feed hold nothing: a heading without title or link, and no item.
bool HoldsNothing(const std::vector<TopRow>& rows);

}  // namespace vorlane
