// Hand-off frames: a byte stream cut into frames gives the same frames however it arrives;
// every frame read is within the limit and re-encodes to the bytes it came from; a poke read
// back from its encoding is the poke.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/core/handoff_frames.h"

namespace {

constexpr std::size_t kLimit = 4096;

std::vector<std::string> ReadAll(std::string_view stream, std::size_t cut, bool* failed) {
  platform::HandoffFrameReader reader(kLimit);
  std::vector<std::string> frames;
  for (std::size_t at = 0; at < stream.size(); at += cut) {
    if (!reader.Feed(stream.substr(at, cut))) break;
    while (auto frame = reader.Next()) frames.push_back(*frame);
  }
  *failed = reader.Failed();
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view stream(reinterpret_cast<const char*>(data), size);
  bool whole_failed = false;
  bool cut_failed = false;
  const std::vector<std::string> whole = ReadAll(stream, stream.size() + 1, &whole_failed);
  const std::size_t cut = size == 0 ? 1 : 1 + data[0] % 13;
  const std::vector<std::string> pieces = ReadAll(stream, cut, &cut_failed);
  fuzz::Check(whole == pieces && whole_failed == cut_failed);

  std::string encoded;
  for (const std::string& frame : whole) {
    fuzz::Check(frame.size() <= kLimit);
    encoded += platform::EncodeHandoffFrame(frame);
  }
  fuzz::Check(stream.substr(0, encoded.size()) == encoded);

  for (const std::string& frame : whole) {
    const platform::HandoffPoke poke = platform::DecodePokePayload(frame);
    const platform::HandoffPoke again =
        platform::DecodePokePayload(platform::EncodePokePayload(poke.item, poke.text));
    fuzz::Check(again.item == poke.item && again.text == poke.text);
  }
  return 0;
}
