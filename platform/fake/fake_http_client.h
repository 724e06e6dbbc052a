#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/http_client.h"

namespace platform {

// One scripted answer of the fake HTTP client.
struct FakeHttpAnswer {
  long status = 200;
  std::string body;
  std::string content_type = "text/html";
  std::vector<HttpHeader> headers;
  // The Content-Length told: the body's size unless set; a negative value tells none.
  std::optional<std::int64_t> content_length;
  // Answer with a redirect to this address instead (status 302 unless `status` says 301..308).
  std::string redirect_to;
  // Fail with this kind instead of answering (the reason says "scripted").
  TransferErrorKind failure = TransferErrorKind::kNone;
  // Wait this long before answering; the stop flag and the progress callback cut it short.
  std::chrono::milliseconds delay{0};
  // Wait until the script releases the address (or the request is stopped) before answering.
  bool hold = false;
  // With `hold`: a HEAD answers at once, only the GET waits; a GetToChosenFile's headers come
  // at once (its chooser is asked), only its body waits.
  bool hold_get_only = false;
  // The body arrives in this many even steps, each told to the progress callback.
  std::size_t progress_steps = 1;
};

// A request as the fake received it (the callbacks and the stop pointer left out).
struct FakeHttpRecord {
  enum class Method { kGet, kGetToFile, kHead, kGetToChosenFile };
  Method method;
  HttpRequest request;
  std::filesystem::path file;  // GetToFile's target (GetToChosenFile: the chosen one, if any)
};

// The answers every fake client of one test uses, per URL, and the record of every request in
// the order the requests arrived (redirects followed appear as requests of their own). An
// address without an answer gets the default answer (404 unless set). Thread-safe: clients on
// worker threads and the test thread may use it at once.
class FakeHttpScript {
 public:
  FakeHttpScript();

  void Answer(const std::string& url, FakeHttpAnswer answer);
  // A 200 answer with `body`.
  void Serve(const std::string& url, std::string body, std::string content_type = "text/html");
  void SetDefault(FakeHttpAnswer answer);
  // Lets held requests for `url` (all when empty) answer, now and later.
  void Release(const std::string& url = {});

  std::vector<FakeHttpRecord> Records() const;
  std::vector<std::string> RequestedUrls() const;
  // Waits until `count` requests have arrived; false after `timeout`.
  bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

 private:
  friend class FakeHttpClient;
  FakeHttpAnswer Lookup(const std::string& url) const;
  // Its place among the records.
  std::size_t Record(FakeHttpRecord record);
  // The file a GetToChosenFile chose, written into its record.
  void NameChosenFile(std::size_t record, const std::filesystem::path& file);
  // Waits for the answer's delay and hold; false when the request was stopped meanwhile.
  bool Wait(const std::string& url, const FakeHttpAnswer& answer, const HttpRequest& request);

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::string, FakeHttpAnswer> answers_;
  FakeHttpAnswer default_;
  std::vector<FakeHttpRecord> records_;
  std::vector<std::string> released_;
  bool release_all_ = false;
};

// An HttpClient answering from a FakeHttpScript. Like the real client it follows redirects
// (when asked, up to max_redirects), fails with kHttpStatus from status 400, caps bodies read
// into memory, writes GetToFile bodies of a success status into the target (honouring
// resume_from, its descriptor and its byte limit), asks a GetToChosenFile's chooser once a
// success status has come (a declined body is not written), and calls the progress callback
// with the bytes so far once per progress step.
class FakeHttpClient : public HttpClient {
 public:
  explicit FakeHttpClient(std::shared_ptr<FakeHttpScript> script) : script_(std::move(script)) {}

  HttpResult Get(const HttpRequest& request) override;
  HttpResult GetToFile(const HttpRequest& request, const FileTarget& target) override;
  HttpResult Head(const HttpRequest& request) override;
  HttpResult GetToChosenFile(const HttpRequest& request, const TargetChooser& choose) override;

 private:
  HttpResult Exchange(FakeHttpRecord::Method method, const HttpRequest& request,
                      const FileTarget* target, const TargetChooser* choose = nullptr);
  std::shared_ptr<FakeHttpScript> script_;
};

class FakeHttpClientFactory : public HttpClientFactory {
 public:
  explicit FakeHttpClientFactory(std::shared_ptr<FakeHttpScript> script)
      : script_(std::move(script)) {}
  std::unique_ptr<HttpClient> Create() override {
    return std::make_unique<FakeHttpClient>(script_);
  }

 private:
  std::shared_ptr<FakeHttpScript> script_;
};

}  // namespace platform
