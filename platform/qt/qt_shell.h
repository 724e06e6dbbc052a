#pragma once

#include "platform/shell.h"

namespace platform {

// Default handlers through QDesktopServices; programs through QProcess::startDetached with an
// argument vector. UI thread only.
class QtShell : public Shell {
 public:
  bool OpenUrl(const std::string& url_utf8) override;
  // Asks xdg-mime for the scheme's handler and compares the program of its desktop entry with
  // the running executable; waits for xdg-mime two seconds at most.
  bool DefaultHandlerIsThisProgram(const std::string& url_utf8) override;
  bool OpenPath(const std::filesystem::path& path) override;
  bool StartProgram(const std::filesystem::path& program,
                    const std::vector<std::string>& arguments_utf8) override;
};

}  // namespace platform
