#pragma once

namespace zarn {

// Replaces this process by the window program zarn-window from the folder of this program,
// with the same arguments (argv[0] included, so the window serves under this program's name).
// Returns only when it could not: 1, the reason said on standard error.
int StartWindow(char** argv);

}  // namespace zarn
