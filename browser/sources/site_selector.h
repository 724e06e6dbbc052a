#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorlane {

// The site selector `ComboBox2` of the search box: its site names and the selected one. The
// names are loaded by the keyword search (`LoadSiteNames`); until they are, the selector is empty
// and its file "Vn_sheng.csv" is left as it is, and the stored selection is kept. UI thread
// only. CP932 texts.
class SiteSelector {
 public:
  // The names loaded from "Vn_sheng.csv".
  void Load(std::vector<std::string> names);
  bool Loaded() const { return loaded_; }
  const std::vector<std::string>& Names() const { return names_; }
  int Index() const { return index_; }
  // The user picked an entry.
  void Select(int index);

  // `site_index` read: it selects its entry when there is one.
  void SelectStored(int stored_index);
  // `site_index` to write: the selected entry, or the value read when the selector is empty.
  int StoredIndex(int read_index) const;
  // "Vn_sheng.csv" to write: the names, or nullopt while none were loaded.
  std::optional<std::vector<std::string>> StoredNames() const;

 private:
  std::vector<std::string> names_;
  int index_ = -1;
  bool loaded_ = false;
};

}  // namespace vorlane
