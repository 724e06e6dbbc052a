#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Opens things with the desktop's default handlers and starts programs. Arguments are always
// passed as a vector, never through a shell string. UI thread only.
class Shell {
 public:
  virtual ~Shell() = default;
  // Opens an address (http, https, file, ...) with its default handler. False on failure.
  virtual bool OpenUrl(const std::string& url_utf8) = 0;
  // Whether the desktop's default handler of the address's scheme is this very program (it
  // would be asked to open what it hands on). False when that cannot be told.
  virtual bool DefaultHandlerIsThisProgram(const std::string& url_utf8) = 0;
  // Opens a file or folder with its default handler. False on failure.
  virtual bool OpenPath(const std::filesystem::path& path) = 0;
  // Starts a program detached. False when it could not be started.
  virtual bool StartProgram(const std::filesystem::path& program,
                            const std::vector<std::string>& arguments_utf8) = 0;
};

}  // namespace platform
