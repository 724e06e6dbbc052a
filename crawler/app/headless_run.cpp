#include "crawler/app/headless_run.h"

#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "common/codeset.h"
#include "common/comma_text.h"
#include "common/date_time.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "common/url.h"
#include "crawler/crawl/url_kind.h"
#include "crawler/download/volume_text.h"
#include "crawler/shell/run_start_check.h"

namespace zarn {
namespace {

// How long a stopped run waits for its workers before it ends without them.
constexpr std::chrono::seconds kStopWait{4};
// How long a finished run waits for workers that a stop cut off to finish their rows.
constexpr std::chrono::seconds kEndWait{3};
// How often the run looks whether it is over: soon after its last file, not up to a progress
// line's interval later (a short collect waited 100 ms on average for it).
constexpr std::chrono::milliseconds kTick{20};
// How often it looks once the run has ended, for the last workers to be gone.
constexpr std::chrono::milliseconds kEndTick{1};
// How often the progress line is written again on a terminal, and into a file or pipe.
constexpr std::chrono::milliseconds kTerminalLine{200};
constexpr std::chrono::seconds kLoggedLine{5};

// "-" reads standard input to its end. An unreadable file gives empty text, which Start then
// reports as a list without addresses.
std::string ReadListText(const std::string& file) {
  if (file == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  return common::ReadWholeFile(file).value_or("");
}

void Say(const std::string& utf8_line) { std::fprintf(stderr, "zarn: %s\n", utf8_line.c_str()); }

std::string Kilobytes(long long bytes) { return std::to_string(bytes / 1024) + " KB"; }

}  // namespace

HeadlessRun::HeadlessRun(HeadlessRunParts parts, HeadlessOptions options)
    : parts_(parts), options_(std::move(options)) {
  terminal_ = ::isatty(STDERR_FILENO) == 1;
  timer_.setInterval(kTick);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  // The commands come back as the run ends: its summary follows as soon as the workers are
  // gone, not a tick later (never from inside the step that ended the run).
  parts_.model.SetChangeListener([this](ShellChange change) {
    if (change == ShellChange::kCommands && timer_.isActive() && Over()) {
      timer_.setInterval(kEndTick);
    }
  });
}

HeadlessRun::~HeadlessRun() { parts_.model.SetChangeListener(nullptr); }

bool HeadlessRun::Start() {
  ZarnSettings& settings = parts_.model.settings();
  stored_ = settings;
  stored_engine_ = parts_.model.engines().index;
  stored_kept_ = true;
  if (std::string error = ApplyHeadlessOverrides(options_, settings); !error.empty()) {
    HeadlessOutcome outcome;
    outcome.refused = true;
    outcome.refused_code = kExitUsage;
    outcome.refusal = error;
    return EndBeforeStart(outcome);
  }
  // The home page is never read in a headless run.
  parts_.pages.Stop();
  parts_.pages.SetLoadListener([this](const platform::PageLoad& load) { PageLoaded(load); });
  errors_before_ = parts_.resume.size();
  started_ = last_line_ = std::chrono::steady_clock::now();

  // The run-start checks and a download folder that cannot be written are said before
  // anything is fetched.
  if (!options_.resume) {
    const RunStartRefusal refusal =
        CheckDownloadFolder(settings.download_folder, parts_.model.folders());
    if (refusal != RunStartRefusal::kNone) {
      HeadlessOutcome outcome;
      outcome.refused = true;
      outcome.refusal = common::Cp932ToUtf8(RefusalMessage(refusal));
      return EndBeforeStart(outcome);
    }
  }
  const std::filesystem::path folder = common::PathFromCp932(settings.download_folder);
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) != 0) {
    HeadlessOutcome outcome;
    outcome.cannot_write = true;
    outcome.write_failure = "ダウンロード先フォルダ " + folder.string() + " に書き込めません";
    return EndBeforeStart(outcome);
  }
  bool started = false;
  if (options_.resume) {
    started = StartResume();
  } else if (!options_.keyword.empty()) {
    started = StartKeyword();
  } else if (!options_.collect_url.empty()) {
    started = StartCollect();
  } else {
    started = StartList();
  }
  // The start lets pending events run (a page view's navigation does): a signal may have
  // stopped and ended the run meanwhile, before the event loop runs.
  if (finished_) return false;
  if (started) timer_.start();
  return started;
}

bool HeadlessRun::EndBeforeStart(HeadlessOutcome outcome) {
  if (finished_) return false;  // a stop ended it meanwhile and said so
  const HeadlessVerdict verdict = JudgeHeadlessRun(outcome);
  if (!verdict.message.empty()) Say(verdict.message);
  if (options_.json) {
    HeadlessSummary summary;
    summary.verdict = verdict;
    std::printf("%s\n", SummaryJson(summary).c_str());
  }
  exit_code_ = verdict.code;
  return false;
}

bool HeadlessRun::RefusedAtStart() {
  const CrawlState& state = parts_.crawl.state();
  // A stop that came while the run started is what ended it.
  if (stopping_) return false;
  if (state.CrawlActive || state.RunningChains != 0) return false;
  // A run-start check refused it and said why, or a folder of the run could not be made.
  HeadlessOutcome outcome;
  outcome.refused = true;
  const std::filesystem::path folder =
      common::PathFromCp932(parts_.model.settings().download_folder);
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) {
    outcome.refusal = "実行のフォルダを作れませんでした（" + folder.string() + "）";
  }
  EndBeforeStart(outcome);
  return true;
}

bool HeadlessRun::StartKeyword() {
  MainWindowModel& model = parts_.model;
  if (options_.engine >= 0) {
    if (static_cast<std::size_t>(options_.engine) >= model.engines().entries.size()) {
      HeadlessOutcome outcome;
      outcome.refused = true;
      outcome.refused_code = kExitUsage;
      outcome.refusal = "検索エンジン " + std::to_string(options_.engine) + " はありません";
      return EndBeforeStart(outcome);
    }
    model.engines().index = options_.engine;
  }
  const SearchEngineSlot& slot = model.engines().Chosen();
  if (slot.front.empty()) {
    HeadlessOutcome outcome;
    outcome.fetched_anything = false;
    outcome.fetch_failure = "検索エンジン " + std::to_string(model.engines().index) + "（" +
                            common::Cp932ToUtf8(slot.title) + "）には検索アドレスがありません";
    return EndBeforeStart(outcome);
  }
  ZarnSettings& settings = model.settings();
  settings.search_to_down = true;  // "検索後即座にDLする"
  settings.keyword_box.text = common::Utf8ToCp932(options_.keyword);
  parts_.crawl.Find();
  return !RefusedAtStart();
}

bool HeadlessRun::StartCollect() {
  // As in the window: the page is shown first (Go), and 収集 takes its title for the keyword.
  parts_.model.settings().address_box.text = options_.collect_url;
  waiting_for_collect_page_ = true;
  // The crawl starts at the page just read: its first worker takes these bytes instead of
  // asking for them again.
  parts_.replay.KeepNextAnswer();
  parts_.model.browser().Go();
  return true;
}

bool HeadlessRun::StartList() {
  std::vector<std::string> urls = ReadAddressList(ReadListText(options_.list_file));
  if (urls.empty()) {
    HeadlessOutcome outcome;
    outcome.refused = true;
    outcome.refused_code = kExitUsage;
    outcome.refusal = options_.list_file + " にアドレスがありません";
    return EndBeforeStart(outcome);
  }
  // Pages are crawled; lines that name files are downloaded, as a list of wget's is.
  std::vector<std::string> pages;
  std::vector<std::string> files;
  for (std::string& url : urls) (IsPageLikeUrl(url) ? pages : files).push_back(std::move(url));
  CrawlState& state = parts_.crawl.state();
  ZarnSettings& settings = parts_.model.settings();
  state.HandedList = common::WriteCommaText(pages);
  state.ExternalListMode = true;
  settings.keyword_box.text =
      "List_" + common::FormatShortDate(common::Now()) + common::FormatLongTime(common::Now());
  for (char& c : settings.keyword_box.text) {
    if (c == '/' || c == ':') c = '-';
  }
  parts_.crawl.Find();
  if (RefusedAtStart()) return false;
  const std::string explanation = settings.explanation ? state.FolderKeyword : "";
  std::size_t skipped = 0;
  for (const std::string& file : files) {
    if (state.ExtensionList.contains(common::UrlExt(file))) {
      state.CandidateList.push_back(file + "," + explanation);
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) Say("収集する種類でないファイル " + std::to_string(skipped) + " 件は飛ばします");
  return true;
}

bool HeadlessRun::StartResume() {
  parts_.resume_commands.ResumeAll();
  return true;
}

void HeadlessRun::PageLoaded(const platform::PageLoad& load) {
  if (!waiting_for_collect_page_ || stopping_) return;
  waiting_for_collect_page_ = false;
  if (!load.ok()) {
    HeadlessOutcome outcome;
    outcome.fetched_anything = false;
    outcome.fetch_failure = FailureText({load.url, load.status, load.error});
    timer_.stop();
    EndBeforeStart(outcome);
    finished_ = true;
    QCoreApplication::exit(exit_code_);
    return;
  }
  parts_.crawl.Collect();
  if (!finished_ && RefusedAtStart()) {
    timer_.stop();
    finished_ = true;
    QCoreApplication::exit(exit_code_);
  }
}

void HeadlessRun::Stop(int signal) {
  if (finished_ || signal_ != 0) return;
  signal_ = signal;
  BeginStop();
}

void HeadlessRun::BeginStop() {
  if (stopping_) return;
  stopping_ = true;
  stop_began_ = std::chrono::steady_clock::now();
  waiting_for_collect_page_ = false;
  parts_.crawl.state().StopFlag->store(true);
  parts_.pages.Stop();
  // As the stop button does: the keyword data saved, the lists emptied, the chains ended.
  parts_.crawl.Stop();
  if (!timer_.isActive()) timer_.start();
}

bool HeadlessRun::Over() const {
  const CrawlState& state = parts_.crawl.state();
  if (waiting_for_collect_page_) return false;
  if (options_.resume) return parts_.model.commands().Mode() != WindowMode::kResuming;
  return !state.CrawlActive && state.RunningChains == 0;
}

void HeadlessRun::Tick() {
  const auto now = std::chrono::steady_clock::now();
  if (!stopping_ && parts_.tally.WriteFailed()) {
    cannot_write_ = true;
    write_failure_ = FailureText(parts_.tally.FirstWriteFailure());
    BeginStop();
  } else if (!stopping_ && parts_.crawl.state().DiskFullFiles > 0) {
    // A file the download folder could not take before any byte came (no room for its
    // ".part", a read-only or vanished folder).
    cannot_write_ = true;
    write_failure_ = "ディスクの空きがないか、保存フォルダに書き込めません";
    BeginStop();
  }
  if (stopping_) {
    // Bounded: the workers a stop cut off end within a second or two, and are let go after.
    parts_.model.workers().RemoveEnded();
    if (parts_.model.workers().Size() == 0 || now - stop_began_ >= kStopWait) Finish();
    return;
  }
  if (Over()) {
    // The run is over; workers cut off by a stop still finish their rows (bounded).
    if (ended_at_ == std::chrono::steady_clock::time_point{}) ended_at_ = now;
    parts_.model.workers().RemoveEnded();
    if (parts_.model.workers().Size() == 0 || now - ended_at_ >= kEndWait) Finish();
    return;
  }
  if (now - last_line_ >= (terminal_ ? std::chrono::milliseconds(kTerminalLine)
                                     : std::chrono::milliseconds(kLoggedLine))) {
    PrintProgress(false);
  }
}

void HeadlessRun::PrintProgress(bool final_line) {
  const auto now = std::chrono::steady_clock::now();
  const double interval = std::chrono::duration<double>(now - last_line_).count();
  const long long received = parts_.tally.BytesReceived();
  const long long speed =
      interval > 0 ? static_cast<long long>((received - received_at_last_line_) / interval) : 0;
  last_line_ = now;
  received_at_last_line_ = received;
  const CrawlState& state = parts_.crawl.state();
  std::ostringstream line;
  if (options_.resume) {
    // The resume's workers, and the rows not yet started.
    line << "処理 " << parts_.resume_commands.RunningResumes() << "  待ちファイル "
         << parts_.resume.size() -
                std::min(parts_.resume.size(), parts_.resume_commands.ResumeNext());
  } else {
    line << "処理 " << state.RunningChains << "  待ちページ " << state.CrawlList.size()
         << "  待ちファイル " << state.CandidateList.size();
  }
  line << "  完了 " << state.FilesThisRun << "  " << VolumeText(state.VolumeKB) << "  転送中 "
       << parts_.tally.Running() << " 件 " << Kilobytes(parts_.tally.BytesInFlight()) << "  "
       << Kilobytes(speed) << "/s";
  if (terminal_) {
    std::fprintf(stderr, "\r\033[K%s%s", line.str().c_str(), final_line ? "\n" : "");
  } else if (!final_line) {
    std::fprintf(stderr, "%s\n", line.str().c_str());
  }
  std::fflush(stderr);
}

HeadlessOutcome HeadlessRun::Outcome() const {
  HeadlessOutcome outcome;
  outcome.signal = signal_;
  outcome.cannot_write = cannot_write_;
  outcome.write_failure = write_failure_;
  const TransferTally& tally = parts_.tally;
  outcome.fetched_anything = tally.Succeeded() > 0;
  if (!outcome.fetched_anything) {
    outcome.fetch_failure =
        tally.Failed() > 0 ? FailureText(tally.FirstFailure()) : "取得するものがありませんでした";
  }
  return outcome;
}

void HeadlessRun::Finish() {
  if (finished_) return;
  finished_ = true;
  timer_.stop();
  PrintProgress(true);
  const CrawlState& state = parts_.crawl.state();
  HeadlessSummary summary;
  summary.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  summary.files = state.FilesThisRun;
  summary.kilobytes = state.VolumeKB;
  summary.bytes = parts_.tally.FileBytes();
  // A crawl's errors are the files it added to the resume list; a resume's the rows it left
  // failed.
  const ResumeList& resume = parts_.resume;
  summary.errors = static_cast<long long>(resume.size()) - static_cast<long long>(errors_before_);
  if (options_.resume) {
    summary.errors = 0;
    for (const ReportRow& row : resume.rows()) {
      summary.errors += row.cells[kRsState] == common::Sj("Error");
    }
  }
  summary.verdict = JudgeHeadlessRun(Outcome());
  if (!summary.verdict.message.empty()) Say(summary.verdict.message);
  std::fprintf(stderr, "%s\n", SummaryLine(summary).c_str());
  if (options_.json) std::printf("%s\n", SummaryJson(summary).c_str());
  std::fflush(stdout);
  exit_code_ = summary.verdict.code;
  if (parts_.story_end) parts_.story_end();
  QCoreApplication::exit(exit_code_);
}

void HeadlessRun::KeepOnlyResults() {
  if (!stored_kept_) return;
  MainWindowModel& model = parts_.model;
  model.settings() = KeepOnlyRunResults(stored_, model.settings());
  model.engines().index = stored_engine_;
}

}  // namespace zarn
