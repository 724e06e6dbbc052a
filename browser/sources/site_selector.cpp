/*
 * Keeps the index within the names, or at -1 while there are none; Select ignores an index out of
 * range and keeps the current entry.
 */
#include "browser/sources/site_selector.h"

namespace vorlane {

void SiteSelector::Load(std::vector<std::string> names) {
  names_ = std::move(names);
  loaded_ = true;
  index_ = names_.empty() ? -1 : 0;
}

void SiteSelector::Select(int index) {
  if (index >= 0 && index < static_cast<int>(names_.size())) index_ = index;
}

void SiteSelector::SelectStored(int stored_index) { Select(stored_index); }

// An empty selector hands back the value read, so saving does not lose it.
int SiteSelector::StoredIndex(int read_index) const { return names_.empty() ? read_index : index_; }

std::optional<std::vector<std::string>> SiteSelector::StoredNames() const {
  if (!loaded_) return std::nullopt;
  return names_;
}

}  // namespace vorlane
