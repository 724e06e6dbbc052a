// Comma text: reading any text and writing the items back reads the same items again, and
// items written read back as themselves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/comma_text.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> items = common::ReadCommaText(text);
  fuzz::Check(common::ReadCommaText(common::WriteCommaText(items)) == items);
  common::ReadHistoryList(text);

  std::vector<std::string> written;
  for (std::string_view part : fuzz::Parts(data, size, 8)) written.emplace_back(part);
  fuzz::Check(common::ReadCommaText(common::WriteCommaText(written)) == written);
  return 0;
}
