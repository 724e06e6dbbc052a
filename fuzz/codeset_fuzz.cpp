// Code sets: detection and every conversion take any bytes; text for the edges is UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/codeset.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::Parts(data, size, 2);
  // parts: a declared charset label, then the bytes.
  const std::string_view bytes = parts[1];
  common::DetectCodeSet(bytes, parts[0]);
  common::CodeSetFromLabel(parts[0]);
  for (common::CodeSet set :
       {common::CodeSet::kUnknown, common::CodeSet::kUtf8, common::CodeSet::kCp932,
        common::CodeSet::kEucJp, common::CodeSet::kIso2022Jp}) {
    common::ToCp932(bytes, set);
  }
  const std::string utf8 = common::Cp932ToUtf8(bytes);
  fuzz::Check(fuzz::IsUtf8(utf8));
  common::Utf8ToCp932(bytes);
  common::Utf8ToCp932(utf8);
  common::EucJpToCp932(bytes);
  common::Iso2022JpToCp932(bytes);
  return 0;
}
