#pragma once

#include <memory>

namespace common {

// Whether an object still exists: taken from the object's Liveness before a call that may
// destroy it.
class LivenessWatch {
 public:
  bool Alive() const { return !token_.expired(); }

 private:
  friend class Liveness;
  explicit LivenessWatch(std::weak_ptr<const int> token) : token_(std::move(token)) {}
  std::weak_ptr<const int> token_;
};

// For code that lets events run, or calls out to observers, and then goes on working on an
// object those calls may have destroyed. The object holds a Liveness member; a watch taken before
// the call reports Alive() false once the object is gone. A copied object gets a liveness of its
// own. One thread (the one that owns the object).
class Liveness {
 public:
  Liveness() = default;
  Liveness(const Liveness&) {}
  Liveness& operator=(const Liveness&) { return *this; }

  LivenessWatch Watch() const { return LivenessWatch(token_); }

 private:
  std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace common
