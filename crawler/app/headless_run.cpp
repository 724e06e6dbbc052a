/*
 * Drives a crawl or a resume without a window, by writing the command-line options into the shared
 * model and then calling the same click handlers and commands the window uses. Start picks one of
 * four sources (resume, keyword, collect address, address list) and starts a timer once the run is
 * under way. From then on Tick polls the shared crawl state, prints progress, and calls Finish
 * when the run is over and its workers are gone or have used up their grace time. Exit code 2
 * marks unusable input, 1 a run that did not start, 0 a run that reached its end.
 */
#include "crawler/app/headless_run.h"

#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "common/codeset.h"
#include "common/comma_text.h"
#include "common/date_time.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "crawler/download/volume_text.h"

namespace zarn {
namespace {

// "-" reads standard input to its end. An unreadable file gives empty text, which Start then
// reports as a list without addresses.
std::string ReadListText(const std::string& file) {
  if (file == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  return common::ReadWholeFile(file).value_or("");
}

}  // namespace

HeadlessRun::HeadlessRun(MainWindowModel& model, CrawlDriver& crawl, const ResumeList& resume,
                         HeadlessOptions options)
    : model_(model), crawl_(crawl), resume_(resume), options_(std::move(options)) {
  terminal_ = ::isatty(STDERR_FILENO) == 1;
  timer_.setInterval(200);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

bool HeadlessRun::Start() {
  ZarnSettings& settings = model_.settings();
  if (options_.threads) settings.threads = *options_.threads;
  if (options_.tempo) settings.tempo = *options_.tempo;
  if (!options_.down.empty()) {
    std::string folder = common::Utf8ToCp932(options_.down);
    if (folder.back() != '/') folder += '/';
    settings.download_folder = folder;
  }
  // Nobody is there to tell the heroine's name.
  if (!options_.name.empty()) settings.user_name = common::Utf8ToCp932(options_.name);
  if (settings.user_name.empty()) settings.user_name = common::Sj("リセ");
  // Taken before anything starts, because Finish subtracts it: 12 rows now and 15 at the end count
  // as 3 errors.
  errors_before_ = resume_.size();
  started_ = last_line_ = std::chrono::steady_clock::now();

  if (options_.resume) return StartResume();
  if (!options_.keyword.empty()) {
    if (options_.engine >= 0) {
      // The index counts from 0, so with 3 engines 2 is the last accepted and 3 is refused. A
      // negative value skips this block and keeps the engine already set.
      if (static_cast<std::size_t>(options_.engine) >= model_.engines().entries.size()) {
        std::fprintf(stderr, "zarn: 検索エンジン %d はありません\n", options_.engine);
        exit_code_ = 2;
        return false;
      }
      model_.engines().index = options_.engine;
    }
    settings.search_to_down = true;  // "検索後即座にDLする"
    settings.keyword_box.text = common::Utf8ToCp932(options_.keyword);
    crawl_.BtnFindClick();
  } else if (!options_.collect_url.empty()) {
    settings.address_box.text = options_.collect_url;
    crawl_.Button15Click();
  } else {
    const std::vector<std::string> urls = ReadAddressList(ReadListText(options_.list_file));
    if (urls.empty()) {
      std::fprintf(stderr, "zarn: %s にアドレスがありません\n", options_.list_file.c_str());
      exit_code_ = 2;
      return false;
    }
    CrawlState& state = crawl_.state();
    state.HandedList = common::WriteCommaText(urls);
    state.ExternalListMode = true;
    settings.keyword_box.text =
        "List_" + common::FormatShortDate(common::Now()) + common::FormatLongTime(common::Now());
    for (char& c : settings.keyword_box.text) {
      if (c == '/' || c == ':') c = '-';
    }
    crawl_.BtnFindClick();
  }
  // The same condition by which Over() calls a crawl ended, so past this point there is something
  // for the timer to wait for.
  if (!crawl_.state().CrawlActive && crawl_.state().RunningChains == 0) {
    exit_code_ = 1;  // a run-start check refused it and said why
    return false;
  }
  timer_.start();
  return true;
}

bool HeadlessRun::StartResume() {
  if (!resume_commands_) {
    exit_code_ = 1;
    return false;
  }
  resume_commands_->ResumeAll();
  timer_.start();
  return true;
}

// A crawl that is no longer active still counts as running while any chain is left.
bool HeadlessRun::Over() const {
  const CrawlState& state = crawl_.state();
  if (options_.resume) return model_.commands().Mode() != WindowMode::kResuming;
  return !state.CrawlActive && state.RunningChains == 0;
}

// Only asks for the stop; the timer keeps running, and a later Tick notices the end and finishes.
void HeadlessRun::Stop() { crawl_.Button9Click(); }

void HeadlessRun::Tick() {
  const auto now = std::chrono::steady_clock::now();
  if (Over()) {
    // The run is over; workers cut off by a stop still finish their rows (bounded).
    if (ended_at_ == std::chrono::steady_clock::time_point{}) ended_at_ = now;
    // Ended workers are dropped before the count, or they would hold the run open until the 3
    // seconds are up.
    model_.workers().RemoveEnded();
    if (model_.workers().Size() == 0 || now - ended_at_ >= std::chrono::seconds(3)) Finish();
    return;
  }
  if (terminal_ || now - last_line_ >= std::chrono::seconds(5)) {
    last_line_ = now;
    PrintProgress(false);
  }
}

void HeadlessRun::PrintProgress(bool final_line) {
  const CrawlState& state = crawl_.state();
  std::ostringstream line;
  // The next row is capped at the list size because the subtraction is unsigned: 5 rows with a
  // next of 7 give 0 waiting, not a huge number.
  if (options_.resume && resume_commands_) {
    // The resume's workers, and the rows not yet started.
    line << "処理 " << resume_commands_->RunningResumes() << "  待ちファイル "
         << resume_.size() - std::min(resume_.size(), resume_commands_->ResumeNext());
  } else {
    line << "処理 " << state.RunningChains << "  待ちページ " << state.CrawlList.size()
         << "  待ちファイル " << state.CandidateList.size();
  }
  line << "  完了 " << state.FilesThisRun << "  " << VolumeText(state.VolumeKB);
  if (terminal_) {
    // Returns to the line's start and erases it, so a shorter text leaves no remains of a longer
    // one; the final newline keeps the summary off this line.
    std::fprintf(stderr, "\r\033[K%s%s", line.str().c_str(), final_line ? "\n" : "");
  } else if (!final_line) {
    std::fprintf(stderr, "%s\n", line.str().c_str());
  }
  std::fflush(stderr);
}

void HeadlessRun::Finish() {
  if (finished_) return;
  finished_ = true;
  timer_.stop();
  PrintProgress(true);
  const CrawlState& state = crawl_.state();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  // A crawl's errors are the files it added to the resume list; a resume's the rows it left
  // failed.
  std::size_t errors = resume_.size() - errors_before_;
  if (options_.resume) {
    errors = 0;
    for (const ReportRow& row : resume_.rows())
      errors += row.cells[kRsState] == common::Sj("Error");
  }
  std::fprintf(stderr, "zarn: ファイル %lld 件  %lld KB  エラー %zu 件  %.1f 秒\n",
               static_cast<long long>(state.FilesThisRun), static_cast<long long>(state.VolumeKB),
               errors, seconds);
  // Failed files show only in the summary; they do not change the exit code.
  exit_code_ = 0;
  if (story_end_) story_end_();
  QCoreApplication::quit();
}

}  // namespace zarn
