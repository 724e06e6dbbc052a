/*
 * Puts texts handed over from outside into the crawler's state and keyword box. Poked picks the
 * handler by item name; both handlers set the box through SetKeyword, and only the address list
 * also touches the crawl and the window.
 */
#include "crawler/companion/handoff_items.h"

#include "common/handoff_names.h"

namespace zarn {

HandoffItems::HandoffItems(HandoffItemsServices services) : services_(std::move(services)) {}

void HandoffItems::Poked(const std::string& item, const std::string& text) {
  if (item == common::kHandoffAddressItem) {
    DdeServerItem1Change(text);
  } else if (item == common::kHandoffWordsItem) {
    DdeServerItem2Change(text);
  }
}

void HandoffItems::DdeServerItem1Change(std::string_view text) {
  SetKeyword(VnName());
  CrawlState& state = services_.crawl.state();
  state.HandedList = std::string(common::FirstLine(text));
  services_.crawl.Button9Click();
  // Set after the stop, so these values stand whatever Button9Click leaves in them.
  state.ExternalListMode = true;
  state.StartList.clear();
  services_.front.BringToFront();
}

void HandoffItems::DdeServerItem2Change(std::string_view text) {
  const std::string_view words = common::FirstLine(text);
  SetKeyword(words.empty() ? VnName() : std::string(words));
}

void HandoffItems::SetKeyword(std::string keyword) {
  // Stored before Changed, so whoever reacts to it finds the new text.
  services_.window.settings().keyword_box.text = std::move(keyword);
  services_.window.Changed(ShellChange::kKeywordBox);
}

std::string HandoffItems::VnName() const {
  const common::DateTime now = services_.now();
  return "VN" + common::FormatShortDate(now) + common::FormatLongTime(now);
}

}  // namespace zarn
