#pragma once

#include <deque>
#include <initializer_list>

#include "crawler/crawl/random_source.h"

namespace zarn {

// Chances decided by the test: each draw takes the next queued number (kept below n), and 0
// once the queue is empty.
class ScriptedRandom : public RandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<int> draws) : draws_(draws) {}
  void Queue(int draw) { draws_.push_back(draw); }
  int Below(int n) override {
    ++draws;
    if (n <= 0 || draws_.empty()) return 0;
    const int next = draws_.front();
    draws_.pop_front();
    return next < n ? next : n - 1;
  }
  int draws = 0;

 private:
  std::deque<int> draws_;
};

}  // namespace zarn
