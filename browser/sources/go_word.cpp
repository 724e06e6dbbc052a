/*
 * Decides what a selected text leads to, with the clipboard as its carrier: the selection is put
 * there and read back, and the tests look at that copy. Their order matters, because a text that
 * is unchanged or too long leaves before the clipboard is cleared, and a stock code leaves before
 * the keyword box is changed.
 */
#include "browser/sources/go_word.h"

#include <algorithm>

#include "common/cp932_text.h"
#include "common/sj.h"

namespace vorlane {
namespace {

constexpr std::size_t kLongestSearched = 30;  // bytes
constexpr std::size_t kShortText = 14;        // bytes: read as a possible stock code below this
constexpr std::size_t kLongestCode = 4;       // bytes of a stock code

// `text` without blanks and full-width blanks, full-width digits made ASCII digits.
std::string CodeReading(std::string_view text) {
  const std::string& wide_space = common::Sj("　");
  const std::string& wide_zero = common::Sj("０");  // "０" to "９" differ in their last byte
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // A lead byte at the very end has no partner and is handled as a single byte, so `pair` has
    // two bytes whenever it is used.
    const bool wide =
        common::IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
    if (!wide) {
      if (text[i] != ' ') out += text[i];
      ++i;
      continue;
    }
    const std::string_view pair = text.substr(i, 2);
    i += 2;
    if (pair == wide_space) continue;
    // In CP932 "０" is 82 4F and "７" is 82 56, so the difference is 7. The casts keep bytes from 80
    // up from turning negative where char is signed.
    const int digit =
        static_cast<unsigned char>(pair[1]) - static_cast<unsigned char>(wide_zero[1]);
    if (pair[0] == wide_zero[0] && digit >= 0 && digit <= 9) {
      out += static_cast<char>('0' + digit);
    } else {
      out += pair;
    }
  }
  return out;
}

}  // namespace

GoWordResult GoWord(platform::Clipboard& clipboard, std::string_view selection,
                    HistoryBoxModel& keyword_box, std::string_view kabuurl1,
                    std::string_view kabuurl2) {
  // Must be read before the selection is written, or no change could be seen.
  const std::string before = clipboard.Text();
  if (!selection.empty()) clipboard.SetText(selection);
  const std::string copied = clipboard.Text();
  if (copied == before) return {};  // nothing new was selected
  if (keyword_box.Text() == copied || copied.empty()) {
    clipboard.Clear();
    return {};
  }
  if (copied.size() > kLongestSearched) return {};
  const std::string reading = copied.size() < kShortText ? CodeReading(copied) : copied;
  const bool has_digit =
      std::any_of(reading.begin(), reading.end(), [](char c) { return c >= '0' && c <= '9'; });
  // "１２ 34" reads as "1234" and is a code; "abcd" is as short but has no digit, so it is searched.
  if (reading.size() <= kLongestCode && has_digit) {
    clipboard.Clear();
    return {GoWordResult::Kind::kStockQuote,
            std::string(kabuurl1) + reading + std::string(kabuurl2)};
  }
  keyword_box.SetText(copied);
  clipboard.Clear();
  if (keyword_box.Text().empty()) return {};
  return {GoWordResult::Kind::kSearch, {}};
}

}  // namespace vorlane
