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
  virtual void SaveKeywordPages() {}
  virtual void FreeWorkLists() {}
  // Timer1, every 60 s: download-list pruning and the keyword memo.
  virtual void MinuteTick() {}
  // A document of the embedded browser completed (the harvest of collect runs).
  virtual void BrowserDocumentComplete(const std::string& /*url*/, bool /*top_level*/) {}
  // A load of the embedded browser failed: the page time-out passed or the proxy setting
  // refused it.
  virtual void BrowserLoadFailed(const std::string& /*url*/) {}
  // BtnFind "検索", Button15 "収集" and Button9 "S", forwarded while enabled.
  virtual void Find() {}
  virtual void Collect() {}
  virtual void Stop() {}
};

// The resume list and its file Cemetery.csv.
class ResumeListSeam {
 public:
  virtual ~ResumeListSeam() = default;
  // Start-up: the resume list read from Cemetery.csv.
  virtual void LoadResumeList() {}
  // Shutdown: the resume list written to Cemetery.csv.
  virtual void SaveResumeList() {}
  // Button6 "リジューム" and Button7 "完全消去", forwarded while enabled.
  virtual void ResumeAll() {}
  virtual void Erase() {}
};

// The download list's row limit.
class DownloadListSeam {
 public:
  virtual ~DownloadListSeam() = default;
  // Timer1, every 60 s: the rows beyond the limit dropped.
  virtual void LimitRows() {}
};

// The slideshow window.
class SlideshowSeam {
 public:
  virtual ~SlideshowSeam() = default;
  // Shutdown: when the window exists, stop its browser and free it (geometry not written).
  virtual void CloseForShutdown() {}
  // Timer2, every second: the slideshow feed.
  virtual void Feed() {}
  // CheckBox21 "閃光B": open (true) or close the window.
  virtual void SetOpen(bool /*open*/) {}
};

// The hand-off of downloads to the external download manager (CheckBox23 "aria2").
class DownloadManagerSeam {
 public:
  virtual ~DownloadManagerSeam() = default;
  // Connect (true) or release.
  virtual void SetConnected(bool /*connected*/) {}
};

// Every seam left at its default: the shell on its own.
class DefaultSeams : public CrawlRunSeam,
                     public ResumeListSeam,
                     public DownloadListSeam,
                     public SlideshowSeam,
                     public DownloadManagerSeam {};

}  // namespace zarn
