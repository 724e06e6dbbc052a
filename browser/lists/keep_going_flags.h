#pragma once

namespace vorlane {

// The flags that keep the long list builds on the UI thread going: each build sets its flag
// while it runs and stops at its next row once the flag is cleared (by closing the window or
// starting another list). UI thread only.
struct KeepGoingFlags {
  bool HistoryGoing = false;
  bool ListLoadGoing = false;
  bool FavouritesGoing = false;
  void ClearAll() { HistoryGoing = ListLoadGoing = FavouritesGoing = false; }
};

}  // namespace vorlane
