#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorlane {

// The "サイトリスト" tab of the site-settings editor: the site files not offered in the search
// box (kept sorted, letter case ignored) and the sites offered, in offer order, with the moves
// between them and their selection rules. Texts are CP932. Plain data.
class SiteLists {
 public:
  // FormShow: the offered sites are the site selector's items; the others are the site
  // names of the kiv files that are not among them.
  void Fill(const std::vector<std::string>& offered, const std::vector<std::string>& file_names);

  const std::vector<std::string>& Source() const { return source_; }
  const std::vector<std::string>& Offered() const { return offered_; }
  // The entry selected in each list after a move (nullopt: none).
  std::optional<std::size_t> SourceCurrent() const { return source_current_; }
  std::optional<std::size_t> OfferedCurrent() const { return offered_current_; }

  // ">" and "<": the selected entries (positions in ascending order) move to the end of the
  // other list, taken from the bottom upwards, so several arrive in reverse order; the list
  // moved from selects the entry at the first selected position (the first entry when nothing
  // was selected, the last when the position is past the end, none when it is empty).
  void Include(const std::vector<std::size_t>& selected);
  void Exclude(const std::vector<std::size_t>& selected);
  // ">>" and "<<": every entry, in order.
  void IncludeAll();
  void ExcludeAll();

  // A saved site whose name is in neither list joins the source list.
  void AddSaved(const std::string& name);
  bool Contains(const std::string& name) const;

  bool CanInclude() const { return !source_.empty(); }
  bool CanExclude() const { return !offered_.empty(); }

 private:
  void SortSource();
  static std::optional<std::size_t> Reselect(const std::vector<std::string>& list,
                                             const std::vector<std::size_t>& selected);

  std::vector<std::string> source_;
  std::vector<std::string> offered_;
  std::optional<std::size_t> source_current_;
  std::optional<std::size_t> offered_current_;
};

}  // namespace vorlane
