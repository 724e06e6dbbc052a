/*
 * Answers the calls a windowed program would put to its user or desktop, so that a run without
 * either never waits for a click. RunHeadless makes one object of each class and hands both to
 * ZarnModel, which must not outlive them. Neither class keeps any state, so calls may come in any
 * order and no answer depends on an earlier one.
 */
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/codeset.h"
#include "platform/dialogs.h"
#include "platform/shell.h"

namespace zarn {

// Nobody is there to answer a box: a message goes to standard error as one line, a question
// gets its cautious answer (No, Cancel) and a chooser chooses nothing. UI thread only.
class StandardErrorDialogs : public platform::Dialogs {
 public:
  platform::DialogAnswer Message(const std::string& text, platform::MessageKind,
                                 platform::DialogButtons buttons, const std::string&) override {
    std::string line = common::Cp932ToUtf8(text);
    // Replaced byte by byte after the conversion: in UTF-8 these two values never occur inside a
    // longer character. "a\r\nb" becomes "a", two blanks, "b".
    for (char& c : line) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    std::fprintf(stderr, "zarn: %s\n", line.c_str());
    // The text is already printed by now, so a question shows up on standard error too, though the
    // answer given to it does not.
    switch (buttons) {
      case platform::DialogButtons::kOk:
        return platform::DialogAnswer::kOk;
      case platform::DialogButtons::kYesNo:
        return platform::DialogAnswer::kNo;
      // Every button set not named above ends here, also one added to the enum later.
      default:
        return platform::DialogAnswer::kCancel;
    }
  }
  // Empty optional, not an empty string, which would count as text entered. Unlike Message,
  // nothing is printed.
  std::optional<std::string> InputText(const std::string&, const std::string&,
                                       const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> ChooseFolder(const std::string&,
                                                    const std::filesystem::path&) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> ChooseFolderOrFile(const std::string&,
                                                          const std::filesystem::path&) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> ChooseOpenFile(const std::string&,
                                                      const std::filesystem::path&,
                                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> ChooseSaveFile(const std::string&,
                                                      const std::filesystem::path&,
                                                      const std::string&) override {
    return std::nullopt;
  }
};

// No desktop to open things on: every request is refused. Any thread.
class NoDesktopShell : public platform::Shell {
 public:
  bool OpenUrl(const std::string&) override { return false; }
  // A query, not a request: false says that another program, or none, handles it, without looking.
  bool DefaultHandlerIsThisProgram(const std::string&) override { return false; }
  bool OpenPath(const std::filesystem::path&) override { return false; }
  bool StartProgram(const std::filesystem::path&, const std::vector<std::string>&) override {
    return false;
  }
};

}  // namespace zarn
