/*
 * Appends each address, path or program to a list and returns `result`, opening nothing. The one
 * field decides the outcome of all three kinds of request, and a request is recorded even when it
 * is false. The default-handler query ignores its argument and leaves no record.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/shell.h"

namespace platform {

// A shell that records what it was asked to open or start.
class RecordingShell : public Shell {
 public:
  bool OpenUrl(const std::string& url) override {
    opened_urls.push_back(url);
    return result;
  }
  bool DefaultHandlerIsThisProgram(const std::string&) override { return own_default_handler; }
  bool OpenPath(const std::filesystem::path& path) override {
    opened_paths.push_back(path);
    return result;
  }
  bool StartProgram(const std::filesystem::path& program,
                    const std::vector<std::string>& arguments) override {
    started.push_back({program, arguments});
    return result;
  }

  struct Started {
    std::filesystem::path program;
    std::vector<std::string> arguments;
  };
  std::vector<std::string> opened_urls;
  std::vector<std::filesystem::path> opened_paths;
  std::vector<Started> started;
  bool result = true;
  bool own_default_handler = false;
};

}  // namespace platform
