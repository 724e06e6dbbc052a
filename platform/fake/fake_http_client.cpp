/*
 * Answers HTTP requests from a table of prepared answers, with no network behind it, so that tests
 * can set the timing, redirects, failures and file writes. The four request methods all run
 * through one loop, Exchange, where a pass is one hop: record the request, look up its answer,
 * wait, then fail, follow a redirect or deliver the body. The script holds the answers, the
 * records and the released addresses behind one mutex, shared by its clients. Its condition
 * variable wakes both tests waiting for requests and requests waiting for their release.
 */
#include "platform/fake/fake_http_client.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace platform {
namespace {

bool Stopped(const HttpRequest& request) { return request.stop != nullptr && request.stop->load(); }

// 304 is left out because it answers a conditional request and names no new address.
bool IsRedirectStatus(long status) { return status >= 301 && status <= 308 && status != 304; }

// The file behind `fd` cut at `offset` and `bytes` written after it.
bool WriteAt(int fd, std::int64_t offset, const std::string& bytes) {
  // Cutting first removes an old tail past `offset`; a file shorter than that is filled up with
  // zeros instead.
  if (::ftruncate(fd, offset) != 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    // pwrite may write less than asked, hence the loop. It also leaves the descriptor's own file
    // position where it was.
    const ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FakeHttpScript::FakeHttpScript() {
  default_.status = 404;
  default_.body = "not found";
  default_.content_type = "text/plain";
}

void FakeHttpScript::Answer(const std::string& url, FakeHttpAnswer answer) {
  std::lock_guard lock(mutex_);
  answers_[url] = std::move(answer);
}

void FakeHttpScript::Serve(const std::string& url, std::string body, std::string content_type) {
  FakeHttpAnswer answer;
  answer.body = std::move(body);
  answer.content_type = std::move(content_type);
  // The lock is left to Answer: the mutex is not recursive, so holding it here as well would
  // deadlock.
  Answer(url, std::move(answer));
}

void FakeHttpScript::SetDefault(FakeHttpAnswer answer) {
  std::lock_guard lock(mutex_);
  default_ = std::move(answer);
}

void FakeHttpScript::Release(const std::string& url) {
  {
    std::lock_guard lock(mutex_);
    if (url.empty()) {
      release_all_ = true;
    } else {
      // Addresses are not taken off this list again, so a release made before its request arrives
      // still counts.
      released_.push_back(url);
    }
  }
  changed_.notify_all();
}

std::vector<FakeHttpRecord> FakeHttpScript::Records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

std::vector<std::string> FakeHttpScript::RequestedUrls() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> urls;
  for (const auto& r : records_) urls.push_back(r.request.url);
  return urls;
}

bool FakeHttpScript::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return records_.size() >= count; });
}

FakeHttpAnswer FakeHttpScript::Lookup(const std::string& url) const {
  std::lock_guard lock(mutex_);
  auto it = answers_.find(url);
  return it == answers_.end() ? default_ : it->second;
}

std::size_t FakeHttpScript::Record(FakeHttpRecord record) {
  // The callbacks and the stop flag belong to the caller and may be gone once the request ends,
  // while the record stays.
  record.request.on_progress = nullptr;
  record.request.on_redirect = nullptr;
  record.request.stop = nullptr;
  std::size_t place = 0;
  {
    std::lock_guard lock(mutex_);
    // Records are only ever appended, so this index stays right for NameChosenFile while other
    // threads add theirs.
    place = records_.size();
    records_.push_back(std::move(record));
  }
  changed_.notify_all();
  return place;
}

void FakeHttpScript::NameChosenFile(std::size_t record, const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  records_.at(record).file = file;
}

// The delay and the hold run side by side: with a delay of 50 ms, a release after 20 ms answers at
// about 50 ms, one after 80 ms at about 80 ms. The progress callback is asked at least once, even
// when there is nothing to wait for.
bool FakeHttpScript::Wait(const std::string& url, const FakeHttpAnswer& answer,
                          const HttpRequest& request) {
  // The stop flag is a plain atomic nobody notifies about, so it is polled in 1 ms steps.
  constexpr auto kStep = std::chrono::milliseconds(1);
  const auto until = std::chrono::steady_clock::now() + answer.delay;
  std::unique_lock lock(mutex_);
  for (;;) {
    if (Stopped(request)) return false;
    if (request.on_progress) {
      // The callback runs unlocked because it may call the script, whose public methods take this
      // same mutex.
      lock.unlock();
      const bool go_on = request.on_progress(0, -1);
      lock.lock();
      if (!go_on) return false;
    }
    const bool held = answer.hold && !release_all_ &&
                      std::find(released_.begin(), released_.end(), url) == released_.end();
    if (!held && std::chrono::steady_clock::now() >= until) return true;
    changed_.wait_for(lock, kStep);
  }
}

HttpResult FakeHttpClient::Get(const HttpRequest& request) {
  return Exchange(FakeHttpRecord::Method::kGet, request, nullptr);
}

HttpResult FakeHttpClient::GetToFile(const HttpRequest& request, const FileTarget& target) {
  return Exchange(FakeHttpRecord::Method::kGetToFile, request, &target);
}

HttpResult FakeHttpClient::Head(const HttpRequest& request) {
  return Exchange(FakeHttpRecord::Method::kHead, request, nullptr);
}

HttpResult FakeHttpClient::GetToChosenFile(const HttpRequest& request,
                                           const TargetChooser& choose) {
  return Exchange(FakeHttpRecord::Method::kGetToChosenFile, request, nullptr, &choose);
}

HttpResult FakeHttpClient::Exchange(FakeHttpRecord::Method method, const HttpRequest& request,
                                    const FileTarget* target, const TargetChooser* choose) {
  HttpResult result;
  std::string url = request.url;
  // Returns a copy of the result as filled so far, so a 404 still carries its status and headers
  // beside the error.
  auto fail = [&](TransferErrorKind kind, std::string reason) {
    result.error = {kind, std::move(reason)};
    return result;
  };
  for (int redirects = 0;; ++redirects) {
    HttpRequest sent = request;
    sent.url = url;
    // Recorded before the address is checked, so a refused address shows up in the records too.
    const std::size_t record =
        script_->Record({method, sent, target ? target->path : std::filesystem::path()});
    // The prefix test is case-sensitive and holds for redirect targets as well. They are not
    // resolved against the previous address, so a `redirect_to` must be a full one.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0 &&
        url.rfind("ftp://", 0) != 0) {
      return fail(TransferErrorKind::kInvalidRequest, "not an http, https or ftp address");
    }
    FakeHttpAnswer answer = script_->Lookup(url);
    // Worked out before `hold` is changed below. A GetToChosenFile then waits twice, first for the
    // delay alone and, once a file is chosen, for the release.
    const bool body_held =
        answer.hold && answer.hold_get_only && method == FakeHttpRecord::Method::kGetToChosenFile;
    if (answer.hold_get_only && method == FakeHttpRecord::Method::kHead) answer.hold = false;
    FakeHttpAnswer before_headers = answer;
    if (body_held) before_headers.hold = false;
    if (!script_->Wait(url, before_headers, request)) {
      return fail(TransferErrorKind::kAborted, "stopped");
    }
    if (answer.failure != TransferErrorKind::kNone) return fail(answer.failure, "scripted");

    HttpResponse& response = result.response;
    response.effective_url = url;
    response.redirects = redirects;
    response.headers = answer.headers;
    response.last_modified = response.Header("Last-Modified").value_or("");
    response.content_type = answer.content_type;
    if (!answer.redirect_to.empty()) {
      // A redirect scripted with the default status 200 goes out as 302, while a scripted 301
      // stays 301.
      response.status = IsRedirectStatus(answer.status) ? answer.status : 302;
      response.location = answer.redirect_to;
      if (!request.follow_redirects) return result;
      // With `max_redirects` 2, the hops counted 0 and 1 are followed and a third redirect fails,
      // leaving three requests in the records.
      if (redirects >= request.max_redirects) {
        return fail(TransferErrorKind::kTooManyRedirects, "too many redirects");
      }
      url = answer.redirect_to;
      if (request.on_redirect) request.on_redirect(url);
      continue;
    }
    response.status = answer.status;
    response.content_length = static_cast<std::int64_t>(answer.body.size());
    // Changes only the length that is told: a 10-byte body with 50 set here reports 50 and still
    // delivers 10 bytes.
    if (answer.content_length) {
      response.content_length = *answer.content_length;
      if (*answer.content_length < 0) response.content_length.reset();
    }
    // Comes before the chooser and the writing, so an error status neither asks for a file nor
    // touches one.
    if (answer.status >= 400) return fail(TransferErrorKind::kHttpStatus, "status");
    if (method == FakeHttpRecord::Method::kHead) return result;
    // Lives outside the block below because `target` points into it until the body is written.
    std::optional<FileTarget> chosen;
    if (choose != nullptr) {
      chosen = (*choose)(response);
      if (!chosen) {
        response.body_declined = true;
        return result;
      }
      target = &*chosen;
      // Named before the second wait, so a test can see the chosen file while the body is still
      // held.
      script_->NameChosenFile(record, target->path);
      // The first wait has already spent the delay.
      answer.delay = std::chrono::milliseconds(0);
      if (body_held && !script_->Wait(url, answer, request)) {
        return fail(TransferErrorKind::kAborted, "stopped");
      }
    }

    std::string body = answer.body;
    if (target != nullptr && target->resume_from > 0) {
      // An offset past the end gives an empty body. For "abcdef" resumed from 4, "ef" is sent,
      // while the length told above stays 6.
      body = body.substr(std::min<std::size_t>(body.size(), target->resume_from));
      response.file_offset = target->resume_from;
    }
    if (method == FakeHttpRecord::Method::kGet && body.size() > request.max_memory_body) {
      return fail(TransferErrorKind::kTooLarge, "body too large");
    }
    if (request.on_progress) {
      const auto n = static_cast<std::int64_t>(body.size());
      const auto steps = static_cast<std::int64_t>(std::max<std::size_t>(answer.progress_steps, 1));
      for (std::int64_t step = 1; step <= steps; ++step) {
        // Integer division, exact at the last step: 10 bytes in 4 steps are told as 2, 5, 7 and
        // 10. After a resume, only the remaining bytes count.
        if (!request.on_progress(n * step / steps, n)) {
          return fail(TransferErrorKind::kAborted, "aborted");
        }
      }
    }
    // The last look at the stop flag; up to here the target has not been written to.
    if (Stopped(request)) return fail(TransferErrorKind::kAborted, "stopped");
    response.body_bytes = static_cast<std::int64_t>(body.size());
    if (target == nullptr) {
      response.body = std::move(body);
      return result;
    }
    // A negative limit means none. With a limit of 4, a 10-byte body leaves 4 bytes in the target,
    // and the call then fails with kTooLarge.
    const bool over =
        target->max_bytes >= 0 && static_cast<std::int64_t>(body.size()) > target->max_bytes;
    if (over) body.resize(static_cast<std::size_t>(target->max_bytes));
    response.body_bytes = static_cast<std::int64_t>(body.size());
    // An open descriptor takes precedence over the path, and it is not closed here.
    if (target->fd >= 0) {
      if (!WriteAt(target->fd, target->resume_from, body)) {
        return fail(TransferErrorKind::kFile, "cannot write the target");
      }
    } else {
      std::error_code ec;
      if (target->resume_from > 0) {
        std::filesystem::resize_file(target->path, static_cast<std::uintmax_t>(target->resume_from),
                                     ec);
        if (ec) return fail(TransferErrorKind::kFile, "cannot cut the target");
      }
      // Opening for both reading and writing keeps the bytes before the offset; an output stream
      // opened for writing alone would empty the file.
      std::ofstream out(target->path, target->resume_from > 0
                                          ? std::ios::binary | std::ios::in | std::ios::out
                                          : std::ios::binary | std::ios::trunc);
      if (target->resume_from > 0) out.seekp(target->resume_from);
      out.write(body.data(), static_cast<std::streamsize>(body.size()));
      if (!out) return fail(TransferErrorKind::kFile, "cannot write the target");
    }
    if (over) return fail(TransferErrorKind::kTooLarge, "longer than the limit");
    return result;
  }
}

}  // namespace platform
