#pragma once

#include "crawler/shell/headless_options.h"

namespace zarn {

// `zarn --headless`: builds the crawler's object graph without a window or a web engine, on a
// core application, makes the one run `options` asks for and returns the exit code.
int RunHeadless(int argc, char** argv, HeadlessOptions options);

}  // namespace zarn
