/*
 * Keeps two lists of site names and moves entries between them by position or wholesale. The first
 * list is sorted again whenever something joins it, while the second keeps arrival order. A move
 * by position ends by choosing which entry of the shortened list becomes current; filling and
 * wholesale moves clear it instead.
 */
#include "browser/sites/site_lists.h"

#include <algorithm>

#include "common/cp932_text.h"

namespace vorlane {
namespace {

bool ListHolds(const std::vector<std::string>& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(),
                     [&](const std::string& entry) { return entry == name; });
}

// Moves the selected entries of `from` to the end of `to`, from the bottom upwards.
void MoveSelected(std::vector<std::string>& from, std::vector<std::string>& to,
                  std::vector<std::size_t> selected) {
  // Sorted, unique positions let the reverse walk remove the highest first, so the lower ones stay
  // valid. With a, b, c and positions 0 and 2, `to` receives c, then a, and `from` keeps b.
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    if (*it >= from.size()) continue;
    to.push_back(from[*it]);
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(*it));
  }
}

}  // namespace

void SiteLists::Fill(const std::vector<std::string>& offered,
                     const std::vector<std::string>& file_names) {
  offered_ = offered;
  source_.clear();
  for (const std::string& name : file_names) {
    // The comparison is exact, so names differing only in letter case are both kept, and a
    // repeated name enters once.
    if (!ListHolds(offered_, name) && !ListHolds(source_, name)) source_.push_back(name);
  }
  SortSource();
  source_current_.reset();
  offered_current_.reset();
}

std::optional<std::size_t> SiteLists::Reselect(const std::vector<std::string>& list,
                                               const std::vector<std::size_t>& selected) {
  if (list.empty()) return std::nullopt;
  if (selected.empty()) return 0;
  const std::size_t first = *std::min_element(selected.begin(), selected.end());
  // With five entries and positions 3 and 4 moved, three remain and the result is 2, the new last
  // entry.
  return std::min(first, list.size() - 1);
}

void SiteLists::Include(const std::vector<std::size_t>& selected) {
  MoveSelected(source_, offered_, selected);
  source_current_ = Reselect(source_, selected);
}

void SiteLists::Exclude(const std::vector<std::size_t>& selected) {
  std::vector<std::string> moved;
  MoveSelected(offered_, moved, selected);
  for (std::string& name : moved) source_.push_back(std::move(name));
  SortSource();
  offered_current_ = Reselect(offered_, selected);
}

void SiteLists::IncludeAll() {
  for (std::string& name : source_) offered_.push_back(std::move(name));
  source_.clear();
  source_current_.reset();
}

void SiteLists::ExcludeAll() {
  for (std::string& name : offered_) source_.push_back(std::move(name));
  offered_.clear();
  SortSource();
  offered_current_.reset();
}

void SiteLists::AddSaved(const std::string& name) {
  if (name.empty() || ListHolds(source_, name)) return;
  source_.push_back(name);
  SortSource();
}

bool SiteLists::Contains(const std::string& name) const {
  return ListHolds(source_, name) || ListHolds(offered_, name);
}

void SiteLists::SortSource() {
  // Names equal apart from letter case keep their relative order.
  std::stable_sort(source_.begin(), source_.end(), [](const std::string& a, const std::string& b) {
    return common::LowerCase(a) < common::LowerCase(b);
  });
}

}  // namespace vorlane
