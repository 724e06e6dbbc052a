#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class MessageKind { kInformation, kWarning, kError, kConfirmation };
enum class DialogButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class DialogAnswer { kOk, kCancel, kYes, kNo };

// The message boxes, input boxes and choosers the logic asks for. All texts are CP932 (the
// implementation converts at the edge). UI thread only; each call blocks until answered.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual DialogAnswer Message(const std::string& text, MessageKind kind, DialogButtons buttons,
                               const std::string& caption = {}) = 0;
  // nullopt when cancelled.
  virtual std::optional<std::string> InputText(const std::string& caption,
                                               const std::string& prompt,
                                               const std::string& initial) = 0;
  virtual std::optional<std::filesystem::path> ChooseFolder(const std::string& caption,
                                                            const std::filesystem::path& start) = 0;
  // A folder or a single file, starting at `start` (the status line shows the selected path);
  // nullopt when cancelled.
  virtual std::optional<std::filesystem::path> ChooseFolderOrFile(
      const std::string& caption, const std::filesystem::path& start) = 0;
  // `filter` as "Description (*.csv)"; nullopt when cancelled.
  virtual std::optional<std::filesystem::path> ChooseOpenFile(const std::string& caption,
                                                              const std::filesystem::path& start,
                                                              const std::string& filter) = 0;
  virtual std::optional<std::filesystem::path> ChooseSaveFile(const std::string& caption,
                                                              const std::filesystem::path& start,
                                                              const std::string& filter) = 0;
};

}  // namespace platform
