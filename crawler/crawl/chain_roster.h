#pragma once

#include <cstdint>
#include <vector>

namespace zarn {

// The worker chains of a run and what each is doing, kept in one place: the crawl driver
// begins and ends chains here only, so the count is never reset under a live chain and never
// goes below zero. Each chain is known by its ticket, which its workers' end events carry.
// Reset (a new run, or a stop) starts a new generation: the end events of chains of an
// earlier generation no longer match a live chain and are ignored. Main thread only.
class ChainRoster {
 public:
  struct Ticket {
    std::uint64_t generation = 0;
    int chain = -1;
  };
  enum class Doing {
    kPageWorker,      // a page worker analyses pages
    kDownloadWorker,  // a download worker fetches candidates
    kFetchingPages,   // the chain waits for the next results page or batch it asked for
    kParked,          // nothing to do now; woken when another chain's work may give some
  };

  // The generation of the chains now running: a worker made for an earlier one belongs to a
  // run that was stopped or has ended.
  std::uint64_t Generation() const { return generation_; }
  // Chains that have not ended; reads as that number (ProgressBar1, the end test).
  int Running() const { return running_; }
  operator int() const { return running_; }

  // No chain; the end events of every chain begun so far are stale from now on.
  void Reset();
  // A new chain, counted, about to start its first worker.
  Ticket Begin(Doing doing);
  // Whether `ticket` names a chain of this generation that has not ended.
  bool Live(const Ticket& ticket) const;
  void Set(const Ticket& ticket, Doing doing);
  // Ends the chain; false (and nothing counted) when it was not live.
  bool End(const Ticket& ticket);

  // Live chains doing `doing`.
  int Count(Doing doing) const;
  // The live chains that are parked, in the order they were begun.
  std::vector<Ticket> Parked() const;

 private:
  std::uint64_t generation_ = 0;
  // What each chain of this generation does, by its number.
  struct Slot {
    bool live = false;
    Doing doing = Doing::kParked;
  };
  std::vector<Slot> chains_;
  int running_ = 0;
};

}  // namespace zarn
