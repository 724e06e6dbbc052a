// The story pane's cost per told line once it holds 100,000 lines (the pane only grows while
// zarn runs). Run offscreen: QT_QPA_PLATFORM=offscreen bench_zarn_story_pane_ui_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>

#include "common/sj.h"
#include "crawler/story/ui/story_pane_view.h"

namespace {

void TellOneLineToAFullPane(benchmark::State& state) {
  QPlainTextEdit memo;
  memo.resize(400, 300);
  memo.show();
  zarn::StoryPaneView pane(&memo);
  const std::string line =
      common::Sj("\r\n魔物が崩れ落ち、あたたかなファイルエネルギーが体に流れこんでくる……。");
  std::string block;
  for (int i = 0; i < 1000; ++i) block += line;
  for (int i = 0; i < static_cast<int>(state.range(0)) / 1000; ++i) pane.Append(block);
  pane.Scroll();
  for (auto _ : state) {
    pane.Append(line);
    pane.Scroll();
  }
  state.counters["lines"] = memo.document()->blockCount();
}
BENCHMARK(TellOneLineToAFullPane)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
