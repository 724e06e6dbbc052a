/*
 * Turns what a browser hands over into the crawler's next input. Poked picks the item by name;
 * both items set the keyword box through SetKeyword, and the address list also stops the crawl and
 * prepares its state for a list run. Failures go through Tell, which expects CP932.
 */
#include "crawler/companion/handoff_items.h"

#include "common/codeset.h"
#include "common/file_io.h"
#include "common/handoff_names.h"
#include "platform/failure_log.h"

namespace zarn {

HandoffItems::HandoffItems(HandoffItemsServices services) : services_(std::move(services)) {}

void HandoffItems::Poked(const std::string& item, const std::string& text) {
  if (item == common::kHandoffAddressItem) {
    TakeAddressList(text);
  } else if (item == common::kHandoffWordsItem) {
    TakeSearchWords(text);
  }
}

namespace {
constexpr int kPanelMessage = 5;  // the URL fetched, or the last message
}  // namespace

void HandoffItems::ConversationDropped() {
  const std::string text =
      common::Utf8ToCp932("受け渡しの接続が多すぎるため、いちばん長く黙っている接続を切りました");
  Tell(text);
}

void HandoffItems::FolderRefused(const std::filesystem::path& folder) {
  // What it means first: the panel shows the start of a long text.
  const std::string text =
      common::Utf8ToCp932("ブラウザからの受け渡しを受け取れません: 受け渡しフォルダ ") +
      common::PathToCp932(folder) + common::Utf8ToCp932(" はほかのユーザーのものか使えません");
  Tell(text);
}

void HandoffItems::Tell(const std::string& text) {
  // The log gets UTF-8 while the panel keeps the CP932 text.
  platform::WriteFailure(services_.window.failure_log(), "hand-off", common::Cp932ToUtf8(text));
  services_.window.SetStatusPanel(kPanelMessage, text);
}

void HandoffItems::TakeAddressList(std::string_view text) {
  SetKeyword(VnName());
  CrawlState& state = services_.crawl.state();
  // Copied, since the view belongs to the caller.
  state.HandedList = std::string(common::FirstLine(text));
  services_.crawl.Stop();
  state.ExternalListMode = true;
  state.StartList.clear();
  services_.front.BringToFront();
}

void HandoffItems::TakeSearchWords(std::string_view text) {
  const std::string_view words = common::FirstLine(text);
  // Empty words fall back to the generated name, so the keyword box is not left blank.
  SetKeyword(words.empty() ? VnName() : std::string(words));
}

void HandoffItems::SetKeyword(std::string keyword) {
  // The text is stored before Changed announces it, so whoever reacts finds the new keyword.
  services_.window.settings().keyword_box.text = std::move(keyword);
  services_.window.Changed(ShellChange::kKeywordBox);
}

std::string HandoffItems::VnName() const {
  const common::DateTime now = services_.now();
  return "VN" + common::FormatShortDate(now) + common::FormatLongTime(now);
}

}  // namespace zarn
