#include "browser/pages/page_commands.h"

#include <algorithm>

#include "browser/core/command_ids.h"
#include "common/codeset.h"

namespace vorlane {

namespace {

// The commands that go to the runner, with their command numbers.
struct RunnerCommand {
  std::string_view action;
  bool browser_group;
  int number;
};
constexpr std::array<RunnerCommand, 9> kRunnerCommands = {{
    {cmd::kSavePage, false, 4},
    {cmd::kPageSetup, false, 8},
    {cmd::kPrint, false, 6},
    {cmd::kPrintPreview, false, 7},
    {cmd::kViewSource, true, 2},
    {cmd::kProperties, false, 10},
    {cmd::kCopy, false, 12},
    {cmd::kSelectAll, false, 17},
    {cmd::kFindInPage, true, 1},
}};

}  // namespace

std::optional<PageCommand> PageCommandFor(bool browser_group, int number) {
  for (const EngineCommandNumber& c : kEngineCommandNumbers) {
    if (c.browser_group == browser_group && c.number == number) return c.command;
  }
  return std::nullopt;
}

PageCommands::PageCommands(Deps deps) : deps_(deps) {
  deps_.events.Subscribe(*this);
  deps_.commands.SetHandler(cmd::kEnglishToJapanese, [this] { TranslateEnglishToJapanese(); });
  deps_.commands.SetHandler(cmd::kJapaneseToEnglish, [this] { TranslateJapaneseToEnglish(); });
  deps_.commands.SetHandler(cmd::kMail, [this] { OpenMailer(); });
  deps_.commands.SetHandler(cmd::kOpenInDefaultBrowser, [this] { OpenInDefaultBrowser(); });
  deps_.commands.SetHandler(cmd::kHome, [this] { GoHome(); });
}

PageCommands::~PageCommands() { deps_.events.Unsubscribe(*this); }

void PageCommands::AttachRunner(PageCommandRunner* runner) {
  const bool attached = runner_ != nullptr;
  runner_ = runner;
  if (attached || !runner_) return;
  for (const RunnerCommand& c : kRunnerCommands) {
    deps_.commands.SetHandler(c.action, [this, c] { RunEngineCommand(c.browser_group, c.number); });
  }
}

void PageCommands::RunEngineCommand(bool browser_group, int number) {
  PageWindow* window = deps_.pages.Active();
  const std::optional<PageCommand> command = PageCommandFor(browser_group, number);
  if (!window || !runner_ || !command) return;
  runner_->Run(*window, *command);
}

void PageCommands::SetZoom(int percent) {
  zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
  ApplyZoom();
}

void PageCommands::ApplyZoom() {
  PageWindow* window = deps_.pages.Active();
  // The view zooms the body only when there is one.
  if (window) window->View().SetZoom(zoom_);
}

void PageCommands::StatusTextChanged(PageWindow&) { ApplyZoom(); }

void PageCommands::DocumentComplete(PageWindow&, const std::string&, bool top_level) {
  if (top_level) ApplyZoom();
}

void PageCommands::Translate(const std::string& head, const std::string& tail) {
  PageWindow* window = deps_.pages.Active();
  if (!window) return;
  // The location goes in as it stands, without encoding.
  const std::string address = head + window->View().LocationUrl() + tail;
  deps_.pages.ModeButtonClick(0);  // "普"
  deps_.pages.UrlNav(address);
}

void PageCommands::TranslateEnglishToJapanese() {
  Translate(deps_.settings.english_to_japanese_head, deps_.settings.english_to_japanese_tail);
}

void PageCommands::TranslateJapaneseToEnglish() {
  Translate(deps_.settings.japanese_to_english_head, deps_.settings.japanese_to_english_tail);
}

void PageCommands::OpenMailer() {
  // An empty setting, or a program that cannot be started (the stored default names a mail
  // program of another system), opens the desktop's mail program.
  const std::string& program = deps_.settings.mail_program;
  if (!program.empty() && deps_.shell.StartProgram(common::Cp932ToUtf8(program), {})) return;
  deps_.shell.OpenUrl("mailto:");
}

void PageCommands::OpenInDefaultBrowser() {
  const std::string url = common::Cp932ToUtf8(deps_.url_box.Text());
  // Never to this program itself, when the desktop has made it the default browser.
  if (deps_.shell.DefaultHandlerIsThisProgram(url)) return;
  deps_.shell.OpenUrl(url);
}

void PageCommands::GoHome() { deps_.pages.UrlNav(deps_.home_page); }

}  // namespace vorlane
