#include "browser/harvest/link_harvest.h"

#include <array>
#include <charconv>
#include <memory>

#include "browser/core/command_ids.h"
#include "browser/lists/top_row.h"
#include "common/comma_text.h"
#include "platform/thread_priority.h"

namespace vorlane {
namespace {

// The Btm-list commands that follow whether the list has rows.
constexpr std::string_view kBtmRowCommands[] = {cmd::kSaveBtmList, cmd::kBtmAllToTop,
                                                cmd::kBtmAllAddToTop, cmd::kBtmToCrawler,
                                                cmd::kTopFromBtm};

std::string ListIfOn(bool on, const std::vector<std::string>& items) {
  return on ? common::WriteCommaText(items) : std::string();
}

}  // namespace

LinkHarvest::LinkHarvest(Parts parts) : p_(parts) {}

void LinkHarvest::HarvestActivePage() {
  p_.commands.SetEnabled(cmd::kHarvestLinks, false);
  StopHarvest();
  p_.btm.Clear();
  p_.tasks.RemoveEnded();
  if (reading_source_) {  // an earlier click still reads its page
    reading_source_ = false;
    return;
  }
  PageWindow* page = p_.pages.Active();
  if (!page) return;
  reading_source_ = true;
  p_.window.SetWindowEnabled(false);
  const std::uint64_t harvest = ++current_;
  // Whatever becomes of the read (done, or dropped with its page window), the window is
  // enabled again and the flag cleared, once.
  struct ReadEnd {
    LinkHarvest& self;
    common::LivenessWatch alive;
    ~ReadEnd() {
      if (!alive.Alive()) return;
      self.p_.window.SetWindowEnabled(true);
      self.reading_source_ = false;
    }
  };
  // Made in place: a temporary copy would end, and enable the window, at once.
  std::shared_ptr<ReadEnd> read_end(new ReadEnd{*this, liveness_.Watch()});
  page->GetDocumentSourceAndCodeSet(
      [this, read_end, harvest, page_url = page->View().LocationUrl()](
          std::string source, common::CodeSet code_set) mutable {
        if (!read_end->alive.Alive()) return;
        read_end.reset();
        SourceRead(harvest, std::move(page_url), std::move(source), code_set);
      });
}

void LinkHarvest::SourceRead(std::uint64_t harvest, std::string page_url, std::string source,
                             common::CodeSet code_set) {
  // A failed read, or another click meanwhile, ends this one; `Button5` stays disabled until
  // a page window enables it.
  if (harvest != current_ || source.empty()) return;
  HarvestJob job = NewJob(std::move(page_url), std::move(source));
  job.page_code_set = code_set;
  Start(std::move(job));
}

HarvestJob LinkHarvest::NewJob(std::string page_url, std::string source) const {
  const AvoidRules& avoid = p_.filter.Rules().Of(FilteredList::kBtm);
  HarvestJob job;
  job.page_url = std::move(page_url);
  job.source = std::move(source);
  job.href_only = p_.settings.href_only;
  job.failure_log = p_.failure_log;
  job.word_excludes = p_.settings.link_word_excludes;
  if (p_.settings.link_word_on) job.link_word = p_.link_word_box.Text();
  job.avoid_urls = ListIfOn(avoid.avoid_urls_on, avoid.avoid_urls);
  job.avoid_words = ListIfOn(avoid.avoid_words_on, avoid.avoid_words);
  job.avoid_types = ListIfOn(avoid.avoid_types_on, avoid.avoid_types);
  return job;
}

void LinkHarvest::Start(HarvestJob job) {
  running_ = true;
  const std::uint64_t harvest = current_;
  platform::UiThread& ui = p_.ui;
  // The body owns its job and reaches this object only through the UI thread, where the
  // watch and the harvest number are checked: a harvest stopped meanwhile adds nothing.
  const auto current = [this, alive = liveness_.Watch(), harvest] {
    return alive.Alive() && harvest == current_;
  };
  p_.tasks.Start("LinkGetth",
                 [job = std::move(job), &ui, current, this](const platform::StopToken& stop) {
                   platform::LowerCurrentThreadPriority();
                   const StopQuery stopped = [&stop] { return stop.StopRequested(); };
                   // A call that did not run (the shutdown began) leaves nothing to do.
                   RunHarvest(job, stopped, [&](std::vector<HarvestedLink> links) {
                     static_cast<void>(ui.Call([&] {
                       if (current()) AppendBtmRows(p_.btm, links);
                     }));
                   });
                   static_cast<void>(ui.Call([&] {
                     if (!current()) return;
                     HarvestDone();
                     HarvestFinished();
                   }));
                 });
}

void AppendBtmRows(ListModel& btm, const std::vector<HarvestedLink>& links) {
  std::array<char, 24> id;
  for (const HarvestedLink& link : links) {
    const auto end = std::to_chars(id.data(), id.data() + id.size(), btm.RowCount()).ptr;
    btm.Append({std::string_view(id.data(), static_cast<std::size_t>(end - id.data())), link.type,
                link.url, link.title});
  }
}

void LinkHarvest::HarvestDone() {
  const bool has_rows = !p_.btm.Empty();
  if (has_rows) {
    p_.btm.Select(0);
    p_.lists.ScrollIntoView(ListId::kBtm, 0);
  }
  for (std::string_view name : kBtmRowCommands) p_.commands.SetEnabled(name, has_rows);
}

void LinkHarvest::HarvestFinished() {
  p_.commands.SetEnabled(cmd::kHarvestLinks, true);
  running_ = false;
}

void LinkHarvest::StopHarvest() {
  if (!running_) return;
  ++current_;  // what the stopped worker still hands over is dropped
  p_.tasks.RequestStopAll();
  running_ = false;
}

}  // namespace vorlane
