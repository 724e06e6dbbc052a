/*
 * Records what the view is asked to do, queues asynchronous requests until a test answers them,
 * and raises load events on the observer. Any handler or callback may destroy the view, so the
 * code checks a liveness watch, or works from locals alone, before going on. Once Tell returns
 * false, no member may be touched.
 */
#include "platform/fake/fake_web_view.h"

#include <utility>

namespace platform {

void FakeWebView::Navigate(const std::string& url) { navigations.push_back(url); }

void FakeWebView::TakeSnapshot(std::function<void(DocumentSnapshot)> done) {
  snapshot_requests_.push_back(std::move(done));
}

void FakeWebView::RunTextRange(int slot, std::vector<TextRangeStep> steps,
                               std::function<void(TextRangeResult)> done) {
  TextRangeBatch batch{slot, std::move(steps)};
  text_range_batches.push_back(batch);
  text_range_requests_.push_back({std::move(batch), std::move(done)});
}

std::size_t FakeWebView::AnswerTextRanges(const TextRangeEngine& engine, std::size_t limit) {
  const common::LivenessWatch alive = liveness_.Watch();
  std::size_t answered = 0;
  while (answered < limit && !text_range_requests_.empty()) {
    // Taken off the queue before it is answered, since the callback may queue more batches or
    // destroy the view and its queue.
    TextRangeRequest request = std::move(text_range_requests_.front());
    text_range_requests_.erase(text_range_requests_.begin());
    ++answered;
    request.done(engine(request.batch));
    if (!alive.Alive()) break;  // the answer closed the window that owns this view
  }
  return answered;
}

void FakeWebView::SetDownloadControlFlags(std::uint32_t flags) {
  flags_ = flags;
  flag_changes.push_back(flags);
}

bool FakeWebView::Tell(const std::function<void(WebViewObserver&)>& event) {
  // Having no observer counts as alive, so a load still updates the state fields.
  if (!observer_) return true;
  const common::LivenessWatch alive = liveness_.Watch();
  event(*observer_);
  return alive.Alive();
}

void FakeWebView::BeginLoad(const std::string& url) {
  busy = true;
  ready_state = ReadyState::kLoading;
  if (!Tell([&](WebViewObserver& o) { o.OnBeforeNavigate(url, true); })) return;
  if (!Tell([](WebViewObserver& o) { o.OnDownloadBegin(); })) return;
  // Changed only here, so handlers of the two earlier events still see the previous address.
  location_url = url;
  Tell([&](WebViewObserver& o) { o.OnNavigateComplete(url, true); });
}

void FakeWebView::FinishLoad(const std::string& title) {
  location_name = title;
  if (!Tell([&](WebViewObserver& o) { o.OnTitleChange(title); })) return;
  busy = false;
  ready_state = ReadyState::kComplete;
  if (!Tell([](WebViewObserver& o) { o.OnProgressChange(0, 100); })) return;
  if (!Tell([](WebViewObserver& o) { o.OnDownloadComplete(); })) return;
  // A copy: the handler may destroy this view.
  const std::string location = location_url;
  Tell([&](WebViewObserver& o) { o.OnDocumentComplete(location, true); });
}

void FakeWebView::LoadPage(const std::string& url, const std::string& title) {
  // BeginLoad does not report whether a handler destroyed the view, so a watch of its own decides
  // if FinishLoad may run.
  const common::LivenessWatch alive = liveness_.Watch();
  BeginLoad(url);
  if (alive.Alive()) FinishLoad(title);
}

void FakeWebView::AnswerSnapshots(const DocumentSnapshot& snapshot) {
  // Moved to a local so that the loop touches no member. A snapshot requested by a callback waits
  // for the next call, unlike in AnswerTextRanges.
  auto requests = std::move(snapshot_requests_);
  snapshot_requests_.clear();
  for (auto& done : requests) done(snapshot);
}

void FakeWebView::ReadBodyHtml(std::function<void(std::string)> done) {
  body_reads_.push_back(std::move(done));
}

void FakeWebView::AnswerBodyReads(const std::string& html) {
  auto reads = std::move(body_reads_);
  body_reads_.clear();
  for (auto& done : reads) done(html);
}

}  // namespace platform
