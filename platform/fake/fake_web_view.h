#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/liveness.h"
#include "platform/web_view.h"

namespace platform {

// A page view for logic tests. It records what it is asked to do and loads nothing by itself;
// the test scripts the engine's side: it sets the state fields and raises the events, either
// one at a time or as a whole load (LoadPage). Snapshot requests queue until the test answers
// them (AnswerSnapshots), so tests see the asynchronous order the real engine has.
// Single-threaded, like the view it stands in for. As the engine view does, it stops raising
// a load's events once an observer's handler has destroyed it.
class FakeWebView : public WebView {
 public:
  void SetObserver(WebViewObserver* observer) override { observer_ = observer; }

  void Navigate(const std::string& url) override;
  void GoBack() override { ++back_calls; }
  void GoForward() override { ++forward_calls; }
  void Refresh() override { ++refresh_calls; }
  void Stop() override { ++stop_calls; }
  bool ShowStoredPage(const StoredPage& page) override {
    if (!accept_stored_pages) return false;
    stored_pages.push_back(page);
    return true;
  }

  std::string LocationUrl() const override { return location_url; }
  std::string LocationName() const override { return location_name; }
  bool Busy() const override { return busy; }
  ReadyState GetReadyState() const override { return ready_state; }
  bool CanGoBack() const override { return can_go_back; }
  bool CanGoForward() const override { return can_go_forward; }
  int ScrollTop() const override { return scroll_top; }
  bool HasBody() const override { return has_body; }
  std::string SelectedText() const override { return selected_text; }

  void TakeSnapshot(std::function<void(DocumentSnapshot)> done) override;

  // Body reads queue until the test answers them (AnswerBodyReads); writes are recorded.
  void ReadBodyHtml(std::function<void(std::string)> done) override;
  void WriteBodyHtml(const std::string& html_utf8) override { body_writes.push_back(html_utf8); }

  void ScrollTo(int x, int y) override { scrolls.push_back({x, y}); }
  void SetZoom(int percent) override { zooms.push_back(percent); }

  void RunTextRange(int slot, std::vector<TextRangeStep> steps,
                    std::function<void(TextRangeResult)> done) override;
  void SetDesignMode(bool on) override { design_modes.push_back(on); }

  void SetDownloadControlFlags(std::uint32_t flags) override;
  std::uint32_t DownloadControlFlags() const override { return flags_; }

  // Scripted engine side.
  WebViewObserver* observer() const { return observer_; }
  // Raises a whole top-level load of `url` with `title` in the engine's event order and
  // leaves the view idle and complete.
  void LoadPage(const std::string& url, const std::string& title);
  // Raises one event; false when its handler destroyed this view.
  bool Tell(const std::function<void(WebViewObserver&)>& event);
  // Starts a load (before-navigate, download begin, navigate complete) and leaves the view
  // busy; FinishLoad ends it (title, download complete, document complete).
  void BeginLoad(const std::string& url);
  void FinishLoad(const std::string& title);
  // Answers every queued snapshot request with `snapshot`.
  void AnswerSnapshots(const DocumentSnapshot& snapshot);
  std::size_t pending_snapshots() const { return snapshot_requests_.size(); }
  // Answers every queued body read with `html`.
  void AnswerBodyReads(const std::string& html);
  std::size_t pending_body_reads() const { return body_reads_.size(); }
  // Text-range batches queue like snapshots. AnswerTextRanges answers them in order with what
  // `engine` says each did, also the ones asked for while answering, up to `limit` batches;
  // it returns how many it answered.
  struct TextRangeBatch {
    int slot = 0;
    std::vector<TextRangeStep> steps;
  };
  using TextRangeEngine = std::function<TextRangeResult(const TextRangeBatch&)>;
  std::size_t AnswerTextRanges(const TextRangeEngine& engine, std::size_t limit = 100000);
  std::size_t pending_text_ranges() const { return text_range_requests_.size(); }

  std::string location_url;
  std::string location_name;
  bool busy = false;
  ReadyState ready_state = ReadyState::kUninitialized;
  bool can_go_back = false;
  bool can_go_forward = false;
  int scroll_top = 0;
  bool has_body = true;
  std::string selected_text;

  std::vector<std::string> navigations;
  std::vector<StoredPage> stored_pages;  // every page ShowStoredPage showed
  bool accept_stored_pages = true;
  int back_calls = 0;
  int forward_calls = 0;
  int refresh_calls = 0;
  int stop_calls = 0;
  struct Scroll {
    int x, y;
  };
  std::vector<Scroll> scrolls;
  std::vector<int> zooms;
  std::vector<std::string> body_writes;
  std::vector<bool> design_modes;
  // Every text-range batch asked for, in order.
  std::vector<TextRangeBatch> text_range_batches;
  // Every value handed to SetDownloadControlFlags, in order.
  std::vector<std::uint32_t> flag_changes;

 private:
  WebViewObserver* observer_ = nullptr;
  std::uint32_t flags_ = 0;
  std::vector<std::function<void(DocumentSnapshot)>> snapshot_requests_;
  std::vector<std::function<void(std::string)>> body_reads_;
  struct TextRangeRequest {
    TextRangeBatch batch;
    std::function<void(TextRangeResult)> done;
  };
  std::vector<TextRangeRequest> text_range_requests_;
  common::Liveness liveness_;
};

}  // namespace platform
