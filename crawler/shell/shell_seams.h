#pragma once

#include <string>

namespace zarn {

// What the window's start-up, shutdown and timers ask of the parts built on top of the shell.
// Each default does nothing, so the shell runs before those parts exist. All calls come on the
// UI thread; the main window model does not own the objects it is given.

// The crawl driver's run state and working lists.
class CrawlRunSeam {
 public:
  virtual ~CrawlRunSeam() = default;
  // Start-up: the download-row counter, running resume workers, the stop flag, the
  // external-list mode and the crawl-active flag cleared.
  virtual void ClearRunState() {}
  virtual void CreateWorkLists() {}
  // Shutdown: the stop flag and the end flag set, so every worker ends at its next check.
  virtual void RequestStopAndEnd() {}
  // Crawl cycles finished in the current run (0 during the first cycle and at rest).
  virtual int CycleCounter() const { return 0; }
  // Saves the keyword's good pages and learned words.
  virtual void Maindatasave() {}
  virtual void FreeWorkLists() {}
  // Timer1, every 60 s: download-list pruning and the keyword memo.
  virtual void MinuteTick() {}
  // A document of the embedded browser completed (the harvest of collect runs).
  virtual void BrowserDocumentComplete(const std::string& /*url*/, bool /*top_level*/) {}
};

// The resume list and its file Cemetery.csv.
class ResumeListSeam {
 public:
  virtual ~ResumeListSeam() = default;
  virtual void Cemetery2() {}  // load, at start-up
  virtual void Cemetery() {}   // save, at shutdown
};

// The slideshow window.
class SlideshowSeam {
 public:
  virtual ~SlideshowSeam() = default;
  // Shutdown: when the window exists, stop its browser and free it (geometry not written).
  virtual void CloseForShutdown() {}
  // Timer2, every second: the slideshow feed.
  virtual void Feed() {}
};

}  // namespace zarn
