/*
 * Wraps an HTTP client factory so that the transfers of the clients it makes are counted while
 * they run and judged when they end. A wrapped client passes the request on with its own progress
 * callback, which feeds Received; it calls Began before the transfer and Ended after it, then
 * hands the result to Record. The counters are atomics and are read without a lock, while the two
 * kept failures share one mutex.
 */
#include "crawler/shell/transfer_tally.h"

#include <utility>

namespace zarn {
namespace {

using platform::HttpRequest;
using platform::HttpResult;
using K = platform::TransferErrorKind;

// The match is case-sensitive and finds the words anywhere in the reason.
bool Says(const std::string& reason, const char* words) {
  return reason.find(words) != std::string::npos;
}

// A client that tells the tally about each of its transfers.
class TalliedClient : public platform::HttpClient {
 public:
  TalliedClient(std::unique_ptr<platform::HttpClient> client, TransferTally& tally)
      : client_(std::move(client)), tally_(tally) {}

  HttpResult Get(const HttpRequest& request) override {
    return Run(request, false, [&](const HttpRequest& r) { return client_->Get(r); });
  }
  HttpResult GetToFile(const HttpRequest& request, const platform::FileTarget& target) override {
    return Run(request, true, [&](const HttpRequest& r) { return client_->GetToFile(r, target); });
  }
  HttpResult Head(const HttpRequest& request) override {
    return Run(request, false, [&](const HttpRequest& r) { return client_->Head(r); });
  }
  HttpResult GetToChosenFile(const HttpRequest& request,
                             const platform::TargetChooser& choose) override {
    return Run(request, true,
               [&](const HttpRequest& r) { return client_->GetToChosenFile(r, choose); });
  }

 private:
  // Runs one transfer on a copy of the request whose progress callback reports to the tally.
  // `seen` is the highest count reported so far, so a repeated or lower report adds nothing:
  // reports of 100, 250 and 250 add 100, 150 and nothing. The callback refers to locals of this
  // call, so it must not run after `transfer` returns.
  template <typename Transfer>
  HttpResult Run(const HttpRequest& request, bool into_file, Transfer transfer) {
    HttpRequest tallied = request;
    long long seen = 0;
    tallied.on_progress = [&](std::int64_t so_far, std::int64_t total) {
      if (so_far > seen) {
        tally_.Received(so_far - seen);
        seen = so_far;
      }
      // The caller's own callback still gives the answer; without one the answer is true.
      return request.on_progress ? request.on_progress(so_far, total) : true;
    };
    tally_.Began();
    HttpResult result = transfer(tallied);
    // Takes back exactly what this transfer added to in_flight_ (250 in the case above), while
    // received_ keeps it.
    tally_.Ended(seen);
    tally_.Record(request.url, result, into_file);
    return result;
  }

  std::unique_ptr<platform::HttpClient> client_;
  TransferTally& tally_;
};

}  // namespace

TransferTally::TransferTally(std::shared_ptr<platform::HttpClientFactory> clients)
    : clients_(std::move(clients)) {}

// The client holds a reference to this tally, which must therefore outlive it.
std::unique_ptr<platform::HttpClient> TransferTally::Create() {
  return std::make_unique<TalliedClient>(clients_->Create(), *this);
}

void TransferTally::Received(long long delta) {
  received_ += delta;
  in_flight_ += delta;
}

void TransferTally::Record(const std::string& url, const HttpResult& result, bool into_file) {
  if (result.ok()) {
    ++succeeded_;
    if (into_file) file_bytes_ += result.response.body_bytes;
    return;
  }
  // A transfer a stop cut off failed nobody.
  if (result.error.kind == K::kAborted) return;
  ++failed_;
  // The lock makes testing and setting one step, so of two transfers failing together one is kept
  // as the first. After a time-out and then a full disk, first_failure_ holds the time-out and
  // first_write_failure_ the full disk.
  std::lock_guard lock(mutex_);
  const Failure failure{url, result.response.status, result.error};
  if (!first_failure_.error) first_failure_ = failure;
  if (IsWriteFailure(result.error) && !first_write_failure_.error) {
    first_write_failure_ = failure;
    write_failed_ = true;
  }
}

TransferTally::Failure TransferTally::FirstFailure() const {
  std::lock_guard lock(mutex_);
  return first_failure_;
}

TransferTally::Failure TransferTally::FirstWriteFailure() const {
  std::lock_guard lock(mutex_);
  return first_write_failure_;
}

// A kFile error is told apart by its message: "Disk quota exceeded" counts as full because it
// contains "quota".
bool IsDiskFull(const platform::TransferError& error) {
  if (error.kind == K::kDiskFull) return true;
  return error.kind == K::kFile &&
         (Says(error.reason, "No space left") || Says(error.reason, "quota") ||
          Says(error.reason, "File too large"));
}

bool IsWriteFailure(const platform::TransferError& error) {
  if (IsDiskFull(error)) return true;
  return error.kind == K::kFile &&
         (Says(error.reason, "Permission denied") || Says(error.reason, "Read-only file system") ||
          Says(error.reason, "No such file or directory"));
}

std::string FailureText(const TransferTally::Failure& failure) {
  const std::string& url = failure.url;
  switch (failure.error.kind) {
    case K::kInvalidRequest:
      return url + " はアドレスとして読めません";
    case K::kResolve:
      return url + " のホストが見つかりません";
    case K::kConnect:
      return url + " に接続できません";
    case K::kTimeout:
      return url + " から応答がありません（時間切れ）";
    case K::kTls:
      return url + " の TLS 接続を確かめられません";
    case K::kProxy:
      return "プロクシが " + url + " の要求を断りました";
    case K::kHttpStatus:
      return url + " はサーバーの応答 " + std::to_string(failure.status) + " でした";
    // kDiskFull always takes the first text; a kFile error takes it only when its reason says the
    // disk is full.
    case K::kDiskFull:
    case K::kFile:
      if (IsDiskFull(failure.error)) return "ディスクがいっぱいで " + url + " を保存できません";
      return url + " を保存できません（" + failure.error.reason + "）";
    default:
      return url + " を取得できません（" + failure.error.reason + "）";
  }
}

}  // namespace zarn
