// zarn: one run without a window (--headless), or the window, which is the program
// zarn-window beside this one. This program loads neither widgets nor the web engine.
#include <cstdio>
#include <string>
#include <vector>

#include "crawler/app/headless_main.h"
#include "crawler/app/window_start.h"
#include "crawler/shell/headless_options.h"
#include "platform/qt/program_setup.h"

int main(int argc, char** argv) {
  if (auto code = platform::AnswerVersion(argc, argv, "ZARN Tidecrest")) return *code;
  zarn::HeadlessArguments arguments =
      zarn::ParseHeadlessArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (arguments.help) {
    std::fputs(zarn::HeadlessUsage().c_str(), stdout);
    return 0;
  }
  if (!arguments.error.empty()) {
    std::fprintf(stderr, "zarn: %s\n%s", arguments.error.c_str(), zarn::HeadlessUsage().c_str());
    return 2;
  }
  // A headless run needs no window, no display and no web engine.
  if (arguments.headless) return zarn::RunHeadless(argc, argv, std::move(arguments.options));
  return zarn::StartWindow(argv);
}
