#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/prefetch/store_entry.h"

namespace vorlane {

// The text form of the page store's index: a first line naming the format, then one line per
// change, in the order the changes were made: an entry committed ("+" and its fields) or an
// address dropped ("-" and the address). Fields are separated by tabs; control characters in a
// value are written as blanks (addresses never hold any: the store refuses them). Pure.
inline constexpr std::string_view kStoreIndexHeader = "vorlane-page-store 1";

std::string FormatCommitLine(const StoreEntry& entry);
std::string FormatDropLine(std::string_view url);

// One change read back.
struct IndexChange {
  bool commit = false;  // else a drop of `entry.url`
  StoreEntry entry;
};

// Reads a whole index. nullopt when it is not one (wrong first line, a malformed line); a last
// line without its line end (cut by a crash while it was appended) is left out.
std::optional<std::vector<IndexChange>> ParseStoreIndex(std::string_view text);

}  // namespace vorlane
