#pragma once

#include <array>
#include <optional>
#include <string>

#include "browser/core/command_table.h"
#include "browser/core/history_box_model.h"
#include "browser/pages/marking_commands.h"
#include "browser/pages/page_events.h"
#include "browser/pages/page_settings.h"
#include "browser/pages/page_windows.h"
#include "platform/shell.h"

namespace vorlane {

// What a page command does to the active page.
enum class PageCommand {
  kSave,            // save the page (complete or as one file), through a save dialog
  kPageSetup,       // the page setup dialog; its choices are kept for the next print
  kPrint,           // the print dialog, then the page printed
  kPrintPreview,    // the print preview
  kViewSource,      // the page's source in a window of its own
  kProperties,      // the page's properties
  kCopy,            // the selection to the clipboard
  kSelectAll,       // the whole page selected
  kFind,            // the find bar
  kClearSelection,  // no selection
};

// The engine's command numbers of the standard group and of the browser's own group, and what
// each does here.
struct EngineCommandNumber {
  bool browser_group;
  int number;
  PageCommand command;
};
inline constexpr std::array<EngineCommandNumber, 10> kEngineCommandNumbers = {{
    {false, 4, PageCommand::kSave},
    {false, 6, PageCommand::kPrint},
    {false, 7, PageCommand::kPrintPreview},
    {false, 8, PageCommand::kPageSetup},
    {false, 10, PageCommand::kProperties},
    {false, 12, PageCommand::kCopy},
    {false, 17, PageCommand::kSelectAll},
    {false, 18, PageCommand::kClearSelection},
    {true, 1, PageCommand::kFind},
    {true, 2, PageCommand::kViewSource},
}};
std::optional<PageCommand> PageCommandFor(bool browser_group, int number);

// Carries a page command out on a page window with the engine's and the toolkit's own
// facilities (dialogs, printing, the clipboard). Implemented by the Qt layer. UI thread only.
class PageCommandRunner {
 public:
  virtual ~PageCommandRunner() = default;
  virtual void Run(PageWindow& window, PageCommand command) = 0;
};

// The page commands of the main window: `RunEngineCommand`, the one entry point from the engine's
// command numbers to the runner, and the commands on it (`Action6`, `Action8`, `Action9`,
// `Action39`, `Action37`, `Action41`, `Action32`, `Action35`, `Action36`), usable once the Qt
// layer has attached its runner; the zoom box `SpinEdit2`; translation (`Action34`,
// `Action52`), mail (`Action31`), the default browser (`Action30`) and home (`Action43`).
// UI thread only; everything given to it must outlive it.
class PageCommands : public CommandInvoker, public PageObserver {
 public:
  struct Deps {
    CommandTable& commands;
    PageWindows& pages;
    PageEvents& events;
    HistoryBoxModel& url_box;  // ComboBox1
    platform::Shell& shell;
    const PageSettings& settings;
    const std::string& home_page;  // Homepage
  };
  explicit PageCommands(Deps deps);
  ~PageCommands() override;
  PageCommands(const PageCommands&) = delete;
  PageCommands& operator=(const PageCommands&) = delete;

  // The runner of the page commands; they are usable from now on. Null detaches it (the
  // commands then do nothing).
  void AttachRunner(PageCommandRunner* runner);

  // Runs the command `number` of the browser's group or the standard group on the active
  // page; nothing happens without a page window, a runner or a command of that number.
  void RunEngineCommand(bool browser_group, int number) override;

  // The zoom in percent (1..500), applied to the active page.
  void SetZoom(int percent);
  int Zoom() const { return zoom_; }
  static constexpr int kMinZoom = 1;
  static constexpr int kMaxZoom = 500;

  void TranslateEnglishToJapanese();  // 英和
  void TranslateJapaneseToEnglish();  // 和英
  void OpenMailer();                  // メール
  void OpenInDefaultBrowser();        // 標準ソフト
  void GoHome();                      // Home

  // PageObserver: every status text and every completed page takes the zoom again.
  void StatusTextChanged(PageWindow& window) override;
  void DocumentComplete(PageWindow& window, const std::string& url, bool top_level) override;

 private:
  void ApplyZoom();
  void Translate(const std::string& head, const std::string& tail);

  Deps deps_;
  PageCommandRunner* runner_ = nullptr;
  int zoom_ = 100;
};

}  // namespace vorlane
