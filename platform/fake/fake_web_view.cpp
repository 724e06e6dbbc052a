#include "platform/fake/fake_web_view.h"

#include <utility>

namespace platform {

void FakeWebView::Navigate(const std::string& url) { navigations.push_back(url); }

void FakeWebView::TakeSnapshot(std::function<void(DocumentSnapshot)> done) {
  snapshot_requests_.push_back(std::move(done));
}

void FakeWebView::SetDownloadControlFlags(std::uint32_t flags) {
  flags_ = flags;
  flag_changes.push_back(flags);
}

void FakeWebView::BeginLoad(const std::string& url) {
  busy = true;
  ready_state = ReadyState::kLoading;
  if (observer_) observer_->OnBeforeNavigate(url, true);
  if (observer_) observer_->OnDownloadBegin();
  location_url = url;
  if (observer_) observer_->OnNavigateComplete(url, true);
}

void FakeWebView::FinishLoad(const std::string& title) {
  location_name = title;
  if (observer_) observer_->OnTitleChange(title);
  busy = false;
  ready_state = ReadyState::kComplete;
  if (observer_) observer_->OnProgressChange(0, 100);
  if (observer_) observer_->OnDownloadComplete();
  if (observer_) observer_->OnDocumentComplete(location_url, true);
}

void FakeWebView::LoadPage(const std::string& url, const std::string& title) {
  BeginLoad(url);
  FinishLoad(title);
}

void FakeWebView::AnswerSnapshots(const DocumentSnapshot& snapshot) {
  auto requests = std::move(snapshot_requests_);
  snapshot_requests_.clear();
  for (auto& done : requests) done(snapshot);
}

}  // namespace platform
