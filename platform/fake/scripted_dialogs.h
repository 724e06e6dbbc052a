/*
 * Each dialog call first records what was asked, then takes an answer from the front of a queue,
 * so nothing is shown and nothing blocks. Messages, text inputs and path choosers have separate
 * queues, while `asked` holds all of them in one sequence. A test must therefore queue answers in
 * the order the dialogs of that kind will appear.
 */
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace platform {

// Dialogs answered from a script: each call takes the next queued answer of its kind (or the
// default when none is queued) and records what was asked.
class ScriptedDialogs : public Dialogs {
 public:
  struct Asked {
    std::string text;
    MessageKind kind;
    DialogButtons buttons;
    std::string caption;
  };

  DialogAnswer Message(const std::string& text, MessageKind kind, DialogButtons buttons,
                       const std::string& caption) override {
    asked.push_back({text, kind, buttons, caption});
    // The default is kOk whatever buttons were asked for, so code that expects another answer
    // needs one queued.
    if (answers.empty()) return DialogAnswer::kOk;
    DialogAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                       const std::string&) override {
    // The suggested text is neither recorded nor returned; an empty queue gives nullopt.
    asked.push_back({prompt, MessageKind::kInformation, DialogButtons::kOkCancel, caption});
    return Take(input_answers);
  }
  std::optional<std::filesystem::path> ChooseFolder(const std::string& caption,
                                                    const std::filesystem::path&) override {
    // Path choosers have no separate prompt, so the caption fills both text fields; the kind and
    // buttons are fixed values.
    asked.push_back({caption, MessageKind::kInformation, DialogButtons::kOkCancel, caption});
    return Take(path_answers);
  }
  std::optional<std::filesystem::path> ChooseFolderOrFile(const std::string& caption,
                                                          const std::filesystem::path&) override {
    asked.push_back({caption, MessageKind::kInformation, DialogButtons::kOkCancel, caption});
    return Take(path_answers);
  }
  std::optional<std::filesystem::path> ChooseOpenFile(const std::string& caption,
                                                      const std::filesystem::path&,
                                                      const std::string&) override {
    asked.push_back({caption, MessageKind::kInformation, DialogButtons::kOkCancel, caption});
    return Take(path_answers);
  }
  std::optional<std::filesystem::path> ChooseSaveFile(const std::string& caption,
                                                      const std::filesystem::path&,
                                                      const std::string&) override {
    asked.push_back({caption, MessageKind::kInformation, DialogButtons::kOkCancel, caption});
    return Take(path_answers);
  }

  std::deque<DialogAnswer> answers;
  std::deque<std::optional<std::string>> input_answers;
  // Shared by all four path choosers, so their answers are used up in call order, whichever
  // chooser asks.
  std::deque<std::optional<std::filesystem::path>> path_answers;
  std::vector<Asked> asked;

 private:
  template <typename T>
  static std::optional<T> Take(std::deque<std::optional<T>>& queue) {
    // nullopt comes back both from an empty queue and from a queued nullopt, but the latter uses
    // up its place: with nullopt and then a value queued, the first call gets nullopt, the second
    // the value and the third nullopt again.
    if (queue.empty()) return std::nullopt;
    auto v = queue.front();
    queue.pop_front();
    return v;
  }
};

}  // namespace platform
