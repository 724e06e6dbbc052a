#pragma once

#include <QWidget>

#include "platform/dialogs.h"

namespace platform {

// Dialogs on Qt's standard boxes, owned by the window in front (DialogOwner), else by
// `parent` (which must outlive this object). Without a display, a message with only an OK
// button is written to standard error instead.
// Texts arrive in CP932 and are converted here. UI thread only.
class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent) : parent_(parent) {}
  DialogAnswer Message(const std::string& text, MessageKind kind, DialogButtons buttons,
                       const std::string& caption) override;
  std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                       const std::string& initial) override;
  std::optional<std::filesystem::path> ChooseFolder(const std::string& caption,
                                                    const std::filesystem::path& start) override;
  std::optional<std::filesystem::path> ChooseFolderOrFile(
      const std::string& caption, const std::filesystem::path& start) override;
  std::optional<std::filesystem::path> ChooseOpenFile(const std::string& caption,
                                                      const std::filesystem::path& start,
                                                      const std::string& filter) override;
  std::optional<std::filesystem::path> ChooseSaveFile(const std::string& caption,
                                                      const std::filesystem::path& start,
                                                      const std::string& filter) override;

 private:
  QWidget* parent_;
};

}  // namespace platform
