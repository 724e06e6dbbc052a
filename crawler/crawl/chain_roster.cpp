/*
 * Keeps the chains of a run in a vector whose index is the chain number on a ticket. An ended
 * chain only loses its live mark, so numbers stay fixed until Reset, and running_ matches the live
 * slots.
 */
#include "crawler/crawl/chain_roster.h"

#include <algorithm>

namespace zarn {

void ChainRoster::Reset() {
  // Without a new number, an old ticket would match a later chain that got the same index.
  ++generation_;
  chains_.clear();
  running_ = 0;
}

ChainRoster::Ticket ChainRoster::Begin(Doing doing) {
  chains_.push_back({true, doing});
  ++running_;
  return {generation_, static_cast<int>(chains_.size()) - 1};
}

bool ChainRoster::Live(const Ticket& ticket) const {
  return ticket.generation == generation_ && ticket.chain >= 0 &&
         static_cast<std::size_t>(ticket.chain) < chains_.size() &&
         chains_[static_cast<std::size_t>(ticket.chain)].live;
}

void ChainRoster::Set(const Ticket& ticket, Doing doing) {
  if (Live(ticket)) chains_[static_cast<std::size_t>(ticket.chain)].doing = doing;
}

bool ChainRoster::End(const Ticket& ticket) {
  // A second End for one ticket stops here, so running_ falls once per chain.
  if (!Live(ticket)) return false;
  chains_[static_cast<std::size_t>(ticket.chain)].live = false;
  --running_;
  return true;
}

int ChainRoster::Count(Doing doing) const {
  return static_cast<int>(std::count_if(chains_.begin(), chains_.end(), [doing](const Slot& s) {
    return s.live && s.doing == doing;
  }));
}

std::vector<ChainRoster::Ticket> ChainRoster::Parked() const {
  std::vector<Ticket> parked;
  for (std::size_t i = 0; i < chains_.size(); ++i) {
    if (chains_[i].live && chains_[i].doing == Doing::kParked) {
      parked.push_back({generation_, static_cast<int>(i)});
    }
  }
  return parked;
}

}  // namespace zarn
