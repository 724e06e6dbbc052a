#pragma once

#include <QWidget>

#include "browser/sources/favourites_list.h"

namespace vorlane {

// The add-favourite dialog: a name box (prefilled) and an editable list of the favourites'
// subfolders, owned by the window in front. UI thread only; `parent` outlives it.
class AddFavouriteDialog : public FavouritePrompt {
 public:
  explicit AddFavouriteDialog(QWidget* parent) : parent_(parent) {}
  std::optional<FavouriteChoice> Ask(const std::string& name,
                                     const std::vector<std::string>& subfolders) override;

 private:
  QWidget* parent_;
};

}  // namespace vorlane
