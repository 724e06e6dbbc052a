// The download and resume lists with 100,000 rows: the load of a Cemetery.csv of that many
// lines, a text and a numeric column sort, the row limit, the resume file's text and the
// progress updates of running rows (each one cell changed and found from the last row).
#include <benchmark/benchmark.h>

#include <string>

#include "common/date_time.h"
#include "common/sj.h"
#include "crawler/download/cemetery_file.h"
#include "crawler/download/download_file.h"
#include "crawler/download/report_list.h"
#include "crawler/download/report_sorting.h"

namespace {

constexpr int kRows = 100000;

zarn::ReportRow Row(long long i, const char* state) {
  zarn::ReportRow row;
  row.caption = std::to_string(i);
  row.cells = {
      "file" + std::to_string((i * 7919) % kRows) + ".jpg",
      common::FormatThousands((i * 104729) % 5000000),
      common::FormatThousands(i % 3000),
      "0",
      common::Sj(state),
      "http://img" + std::to_string(i % 5000) + ".example.net/" + std::to_string(i) + ".jpg",
      "10:20:30",
      "/home/user/Down/kw/jpg/file" + std::to_string(i) + ".jpg"};
  return row;
}

void FillList(zarn::ReportList& list) {
  for (int i = 0; i < kRows; ++i) list.Append(Row(i, i % 50 == 0 ? "実行" : "完了"));
}

void LoadCemetery(benchmark::State& bench) {
  zarn::ResumeList resume;
  zarn::DownloadList none;
  FillList(resume);
  const std::string text = zarn::CemeteryText(resume, none, "10:20:30");
  for (auto _ : bench) {
    auto rows = zarn::ReadCemetery(text, 0, [](const std::string&) { return true; });
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(LoadCemetery)->Unit(benchmark::kMillisecond);

void SortByNameThenSize(benchmark::State& bench) {
  zarn::DownloadList list;
  FillList(list);
  zarn::ReportSorting sorting;
  for (auto _ : bench) {
    sorting.SortByColumn(list, 1);  // ファイル名, Japanese order
    sorting.SortByColumn(list, 2);  // サイズ, numbers
  }
}
BENCHMARK(SortByNameThenSize)->Unit(benchmark::kMillisecond);

void RowLimitAndResumeText(benchmark::State& bench) {
  for (auto _ : bench) {
    bench.PauseTiming();
    zarn::DownloadList list;
    FillList(list);
    zarn::ResumeList resume;
    bench.ResumeTiming();
    benchmark::DoNotOptimize(zarn::CemeteryText(resume, list, "10:20:30"));
    const std::string& running = common::Sj(zarn::kStateRunning);
    list.RemoveIf([&](const zarn::ReportRow& row) { return row.cells[zarn::kDlState] != running; });
  }
}
BENCHMARK(RowLimitAndResumeText)->Unit(benchmark::kMillisecond);

void ProgressOfTheLastRows(benchmark::State& bench) {
  zarn::DownloadList list;
  FillList(list);
  long long n = 0;
  for (auto _ : bench) {
    const std::string caption = std::to_string(kRows - 1 - n % 15);
    if (auto row = list.FindFromLast(caption)) {
      list.SetCell(*row, zarn::kDlReceived, common::FormatThousands(++n));
    }
  }
}
BENCHMARK(ProgressOfTheLastRows);

}  // namespace
