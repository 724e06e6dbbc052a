/*
 * Tells the crawl how many resume workers run, zero without resume commands.
 */
#include "crawler/download/download_neighbours.h"

#include "crawler/download/resume_commands.h"

namespace zarn {

int DownloadNeighbours::RunningResumeWorkers() const {
  return resume_ ? resume_->RunningResumes() : 0;
}

}  // namespace zarn
