#pragma once

#include <string>

namespace vorlane {

// What the subsystems that make list rows hear of list walking: a folder to list into the
// (already emptied) Top list, for the local-file walk; a favourite opened, for its visit
// record. Each overrides what it needs. UI thread only.
class ListWalkObserver {
 public:
  virtual ~ListWalkObserver() = default;
  virtual void FolderToList(const std::string& /*folder*/) {}
  virtual void FavouriteOpened(const std::string& /*file_name*/) {}
};

}  // namespace vorlane
