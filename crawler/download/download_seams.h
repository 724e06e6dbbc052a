#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/http_client.h"

namespace zarn {

// The story's volume milestones, told after every completed download with the run's volume.
// UI thread only; not owned by the download engine.
class VolumeMilestones {
 public:
  virtual ~VolumeMilestones() = default;
  virtual void VolumeAdded(std::int64_t volume_kb) = 0;
};

// A wanted file as it is handed to the external download manager.
struct HandedFile {
  std::string url;        // the file's address
  std::string file_name;  // the name zarn built for it (CP932)
  // Told the bytes the manager has so far (and the total, -1 while unknown) while it receives
  // the file; false when the worker is stopping, which gives the file up. May be empty.
  std::function<bool(std::int64_t received, std::int64_t total)> on_progress;
};

// The external download manager (CheckBox23): whether its box is checked, the folder of a
// run's files, and the hand-over of one wanted file instead of the download. Not owned.
class ExternalDownloadManager {
 public:
  virtual ~ExternalDownloadManager() = default;
  // UI thread.
  virtual bool Checked() const = 0;
  // UI thread, at the start of a run's first cycle: the next files go into a new folder
  // named after the keyword box's text `keyword`.
  virtual void NewFolder(const std::string& keyword) = 0;
  // Any thread (the download worker's, with its own HTTP client, so that a slow manager
  // never holds up the window). Hands the file over and follows it until the manager has all
  // of it (true); false when the manager did not take it, failed it or got it short.
  virtual bool AddUrl(platform::HttpClient& http, const HandedFile& file) = 0;
};

}  // namespace zarn
