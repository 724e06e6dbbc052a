#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/http_client.h"

namespace zarn {

// What became of a run's transfers: how many succeeded and failed, the first failure, the
// first write into a full disk or a folder that cannot be written, and the bytes moving now.
// Every HTTP client of a headless run is made through it, so that the run can tell whether it
// did its job. Any thread; it owns the factory it wraps.
class TransferTally : public platform::HttpClientFactory {
 public:
  explicit TransferTally(std::shared_ptr<platform::HttpClientFactory> clients);

  std::unique_ptr<platform::HttpClient> Create() override;

  // A failure as it was told: the address, the HTTP status (0 without one) and the error.
  struct Failure {
    std::string url;
    long status = 0;
    platform::TransferError error;
  };

  long long Succeeded() const { return succeeded_.load(); }
  long long Failed() const { return failed_.load(); }
  // Body bytes received so far, by all transfers, finished or not.
  long long BytesReceived() const { return received_.load(); }
  // Body bytes written into files by transfers that ended well.
  long long FileBytes() const { return file_bytes_.load(); }
  // Transfers running now and the body bytes they have received.
  int Running() const { return running_.load(); }
  long long BytesInFlight() const { return in_flight_.load(); }
  // The first failure of all, and the first that could not write its file.
  Failure FirstFailure() const;
  Failure FirstWriteFailure() const;
  bool WriteFailed() const { return write_failed_.load(); }

  // Records one transfer's end (the clients made here call it).
  void Record(const std::string& url, const platform::HttpResult& result, bool into_file);
  // Progress of a running transfer: `delta` more body bytes.
  void Received(long long delta);
  void Began() { ++running_; }
  void Ended(long long in_flight) {
    --running_;
    in_flight_ -= in_flight;
  }

 private:
  std::shared_ptr<platform::HttpClientFactory> clients_;
  std::atomic<long long> succeeded_{0};
  std::atomic<long long> failed_{0};
  std::atomic<long long> received_{0};
  std::atomic<long long> file_bytes_{0};
  std::atomic<long long> in_flight_{0};
  std::atomic<int> running_{0};
  std::atomic<bool> write_failed_{false};
  mutable std::mutex mutex_;
  Failure first_failure_;        // guarded by mutex_
  Failure first_write_failure_;  // guarded by mutex_
};

// Whether a transfer failed because its file could not be written: a full disk (or quota), or
// a folder or file that cannot be written.
bool IsWriteFailure(const platform::TransferError& error);
bool IsDiskFull(const platform::TransferError& error);

// Why a page or file could not be fetched, in Japanese (UTF-8), for a user reading standard
// error: the address and what went wrong.
std::string FailureText(const TransferTally::Failure& failure);

}  // namespace zarn
