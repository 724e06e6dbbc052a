#pragma once

#include <string>
#include <string_view>

namespace zarn {

// What a page worker derives from the title of a page, all in CP932. Pure; any thread.

// The title as cut out of the page, cleaned for file names: separators and punctuation become
// blanks, entities and dashes go, and runs of blanks shrink.
std::string CleanTitle(std::string_view raw_title);

// True when the cleaned title names a page of links or of search results: its relative links
// are then never dropped at random.
bool IsLinkPageTitle(std::string_view cleaned_title);

// The first word of the run's folder keyword: the text before its first blank, or the whole
// keyword when it has none or starts with one.
std::string_view FirstKeywordWord(std::string_view folder_keyword);

// True when the cleaned title contains the first keyword word, letter case ignored. An empty
// word is never contained.
bool IsOnTopic(std::string_view cleaned_title, std::string_view first_word);

// The explanation given to the page's files: the cleaned title and "-", or empty when files
// get no explanation or the title is empty.
std::string Explanation(std::string_view cleaned_title, bool describe_files);

// The words of the title worth learning for the keyword: lower-cased, stop words and
// punctuation removed, blanks collapsed; empty when too short or when it looks like an address
// or undecoded text.
std::string KeywordCandidates(std::string_view cleaned_title);

}  // namespace zarn
