#pragma once

#include <string>
#include <string_view>

#include "browser/core/history_box_model.h"
#include "platform/clipboard.h"

namespace vorlane {

// What `GoWord` leads to.
struct GoWordResult {
  enum class Kind {
    kNothing,     // nothing new was selected, or the text is not searched
    kStockQuote,  // a short number: open `address`, the stock-quote page
    kSearch,      // the text is in the keyword box: run the keyword search
  };
  Kind kind = Kind::kNothing;
  std::string address;
};

// `GoWord` once a page window is open: the page's selection (`selection`, empty when nothing
// is selected) is copied to the clipboard as the engine's copy command does, and the copied
// text decides: a text that did not change the clipboard, that the keyword box holds already,
// or that is longer than 30 bytes is not searched; a text shorter than 14 bytes is read
// without its blanks and full-width blanks and with full-width digits as ASCII digits, and
// when that reading is shorter than 5 bytes and holds a digit it is a stock code, opened at
// `kabuurl1` + code + `kabuurl2`; any other text goes into the keyword box for a search. The
// clipboard is emptied whenever a text was taken or matched the keyword box. UI thread only;
// CP932 texts.
GoWordResult GoWord(platform::Clipboard& clipboard, std::string_view selection,
                    HistoryBoxModel& keyword_box, std::string_view kabuurl1,
                    std::string_view kabuurl2);

}  // namespace vorlane
