#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/date_time.h"
#include "crawler/crawl/crawl_driver.h"
#include "crawler/shell/main_window_model.h"
#include "platform/handoff.h"

namespace zarn {

// What a hand-off asks of the window itself. UI thread only.
class FrontWindow {
 public:
  virtual ~FrontWindow() = default;
  // The application brought to the front, its main window shown, enabled and in its normal
  // (neither minimised nor maximised) state.
  virtual void BringToFront() = 0;
};

// The services of the server items. None is owned; all must outlive the items.
struct HandoffItemsServices {
  MainWindowModel& window;
  CrawlDriver& crawl;
  FrontWindow& front;
  std::function<common::DateTime()> now = common::Now;
};

// The crawler's two server items: the address list a browser hands over and its search words.
// Each keeps only the first line of what it receives. The list waits in HandedList for the
// next 検索, which crawls it in batches. UI thread only.
class HandoffItems : public platform::HandoffReceiver {
 public:
  explicit HandoffItems(HandoffItemsServices services);

  // Routes a poke to its item; other items are ignored.
  void Poked(const std::string& item, const std::string& text) override;
  // Too many conversations were open: the silent one dropped may have been a browser's list.
  // Said in the status bar.
  void ConversationDropped() override;
  // The hand-off folder cannot be used (another user's, a link, not a folder): no browser
  // can hand anything over this run. Said in the status bar.
  void FolderRefused(const std::filesystem::path& folder);

  // The address list: the keyword box named "VN" + date + time, the list kept, what runs
  // stopped exactly as the stop command does, the next run set to take the list, the window
  // brought to the front.
  void TakeAddressList(std::string_view text);
  // The search words: the keyword box takes them, or the "VN" name when they are empty.
  void TakeSearchWords(std::string_view text);

 private:
  void SetKeyword(std::string keyword);
  // A hand-off failure (CP932): in the status bar and in the failure log.
  void Tell(const std::string& text);
  std::string VnName() const;

  HandoffItemsServices services_;
};

}  // namespace zarn
