#pragma once

#include <string>
#include <string_view>

#include "platform/xml.h"

namespace vorlane {

// Finding the parts of a feed by what they are, whatever prefix the feed gives them. Pure
// functions of the document; any thread.

// The vocabularies of the elements a feed row reads.
enum class FeedVocabulary {
  kRss,      // RSS 0.9x, 1.0 and 2.0 (no name space, or one of RSS's own)
  kAtom,     // Atom 1.0 and 0.3
  kDc,       // Dublin Core elements
  kDcTerms,  // Dublin Core terms
};

// Whether `element` is the element `local_name` of `vocabulary`. An element in no name space
// counts by its name as written, with the vocabulary's usual prefix for Dublin Core ("dc:").
bool IsFeedElement(platform::XmlElement& element, FeedVocabulary vocabulary,
                   std::string_view local_name);
// Whether `child` of `parent` is that element, or, for RSS, the element of that name in
// `parent`'s own name space (a feed that gives RSS a name space of its own).
bool IsFeedChild(platform::XmlElement& parent, platform::XmlElement& child,
                 FeedVocabulary vocabulary, std::string_view local_name);
// The first child of `parent` that is that element (by IsFeedElement, else IsFeedChild); nullptr
// when none is (or `parent` is null).
platform::XmlElement* FeedChild(platform::XmlElement* parent, FeedVocabulary vocabulary,
                                std::string_view local_name);
// The text of that child on one line: runs of blanks and line breaks made one blank, blanks at
// either end removed. An Atom text whose mode is "base64" is decoded. Empty when it is missing.
std::string FeedChildText(platform::XmlElement* parent, FeedVocabulary vocabulary,
                          std::string_view local_name);

// The address an item or a channel links to, absolute: RSS's `link`, else the `guid` when it
// is a permalink (marked so, or unmarked and a web address). Empty when it has neither.
std::string RssLink(platform::XmlElement& element);
// The address of an Atom element's first alternate `link` (its "rel" is "alternate" or absent),
// else of its first `link`, absolute.
std::string AtomLink(platform::XmlElement& element);

// The date text of an item or entry: `dc:date` as the list has always read it, else the first
// of dcterms:modified, Atom's updated, modified, published and issued, dcterms:issued and
// dcterms:created, in the same form. RSS 2.0's pubDate is not read. Empty when there is none.
std::string FeedDateText(platform::XmlElement& item);

// A text from a feed made safe for a row's File name: "++*" anywhere would make the row a
// heading (or paint it as one), so its "*" becomes a full-width one.
std::string NotARowMarker(std::string text);

}  // namespace vorlane
