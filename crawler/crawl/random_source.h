#pragma once

#include <cstdint>
#include <random>

namespace zarn {

// The crawl's chances: random insertion positions, the random halving of relative links, the
// choice between two story slots and of a proxy line. Injected so tests decide. Used on the
// main thread only.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A number from 0 to n - 1 (0 when n <= 0).
  virtual int Below(int n) = 0;
};

class StdRandomSource : public RandomSource {
 public:
  StdRandomSource() : engine_(std::random_device{}()) {}
  explicit StdRandomSource(std::uint32_t seed) : engine_(seed) {}
  int Below(int n) override {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
  }

 private:
  std::mt19937 engine_;
};

}  // namespace zarn
