#pragma once

#include <cstdint>
#include <string>

namespace zarn {

// The story's volume milestones, told after every completed download with the run's volume.
// UI thread only; not owned by the download engine.
class VolumeMilestones {
 public:
  virtual ~VolumeMilestones() = default;
  virtual void VolumeAdded(std::int64_t volume_kb) = 0;
};

// The external download manager ("Irvine"): whether its box is checked, and the hand-over of
// one wanted file instead of the download. UI thread only; not owned.
class ExternalDownloadManager {
 public:
  virtual ~ExternalDownloadManager() = default;
  virtual bool Checked() const = 0;
  // False when the manager did not take the address.
  virtual bool AddUrl(const std::string& url) = 0;
};

}  // namespace zarn
