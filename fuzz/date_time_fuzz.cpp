// Date texts and numbers: any text parses or fails; a parsed date-time formats to a text that
// parses to the same date-time; any Unix time or day count converts without overflow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "common/date_time.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "JST-9", 1);  // the Japanese zone the programs run in
  tzset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (std::optional<common::DateTime> parsed = common::ParseDateTime(text)) {
    const std::string formatted = common::FormatDateTime(*parsed);
    std::optional<common::DateTime> again = common::ParseDateTime(formatted);
    fuzz::Check(again.has_value() && *again == *parsed);
  }
  if (std::optional<common::DateTime> http = common::ParseHttpDate(text)) {
    common::FormatDateTime(*http);
  }
  if (size >= 8) {
    std::int64_t number = 0;
    std::memcpy(&number, data, sizeof number);
    common::FormatDateTime(common::FromUnixTime(number));
    common::FormatThousands(number);
    double days = 0;
    std::memcpy(&days, data, sizeof days);
    common::DecodeDateTime(common::DateTime{days});
    common::FormatLongTime(common::DateTime{days});
  }
  return 0;
}
