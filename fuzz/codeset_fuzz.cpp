// Code sets: detection and every conversion take any bytes; text for the edges is UTF-8, and
// valid UTF-8 comes back whole from CP932 (characters CP932 lacks as references).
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
  // Back to UTF-8 whole, up to the JIS foldings, unless the text held references literally.
  const std::string cp932 = common::Utf8ToCp932(utf8);
  fuzz::Check(common::Utf8ToCp932(common::Cp932ToUtf8(cp932)) == cp932 ||
              utf8.find("&#") != std::string::npos);
  common::EucJpToCp932(bytes);
  common::Iso2022JpToCp932(bytes);
  return 0;
}
