// Opening a list file of 1,000 and 10,000 rows into a Top list shown in a Qt view, with the
// real Qt UI thread letting events run as the load does (target: 10,000 rows in < 0.5 s).
// Run on a display or offscreen: QT_QPA_PLATFORM=offscreen bench_vorlane_list_file_ui_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "browser/core/command_table.h"
#include "browser/core/history_box_model.h"
#include "browser/core/status_bar_model.h"
#include "browser/core/vorlane_commands.h"
#include "browser/lists/list_files.h"
#include "browser/lists/top_list_fill.h"
#include "browser/lists/ui/list_table_model.h"
#include "browser/pages/page_status_bar.h"
#include "common/file_io.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_ui_thread.h"

namespace {

void OpenAListFileIntoAShownTopList(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vorlane_bench";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "list.csv";
  std::string text;
  for (int i = 0; i < rows; ++i) {
    text += "\"http://host.example/page/" + std::to_string(i) + ".html\",\"Title of row " +
            std::to_string(i) + "\"\r\n";
  }
  if (!common::WriteFileAtomic(file, text)) std::abort();  // no list, nothing to measure

  platform::QtUiThread ui(qApp);
  platform::QtDialogs dialogs(nullptr);
  vorlane::UrlLists lists;
  vorlane::CommandTable commands(vorlane::VorlaneCommands());
  platform::BackgroundTasks list_work;
  vorlane::TopListFill fill(
      {lists.top, lists.prefetch_queue, lists.visited_urls, lists.flags, commands, ui, list_work});
  vorlane::HistoryBoxModel list_file_box;
  vorlane::StatusBarModel status_model;
  vorlane::PageStatusBar status(status_model);
  vorlane::ListFiles files({lists, fill, list_file_box, dialogs, ui, status, folder, [] {}});
  vorlane::ListTableModel table(lists.top, vorlane::kTopFileName);
  QTableView view;
  view.setModel(&table);
  view.resize(300, 600);
  view.show();
  QApplication::processEvents();
  for (auto _ : state) {
    files.ListFileOpen(file.string());
    QApplication::processEvents();  // the last repaint
  }
  state.counters["rows"] = static_cast<double>(lists.top.RowCount());
  std::filesystem::remove_all(folder);
}
BENCHMARK(OpenAListFileIntoAShownTopList)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
