/*
 * Checks the framing that cuts a byte stream into hand-off messages. Encoded frames go into a
 * reader in pieces through Feed, which tells whether it accepts them, and Next then gives out
 * whole frames in order until none is complete. A frame's content can itself be a poke, an item
 * and its text packed together, which is decoded in a second step.
 */
#include "platform/core/handoff_frames.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(HandoffFramesTest, FramesComeOutWholeHoweverTheBytesAreCut) {
  const std::string stream = EncodeHandoffFrame("DdeServer_zarn1") +
                             EncodeHandoffFrame(EncodePokePayload("DdeServerItem1", "a,b,")) +
                             EncodeHandoffFrame("");
  // Pieces of 1 and 3 bytes split even the four-byte header, while the last size brings all three
  // frames in one Feed.
  for (std::size_t cut : {std::size_t{1}, std::size_t{3}, std::size_t{7}, stream.size()}) {
    HandoffFrameReader reader;
    std::vector<std::string> frames;
    for (std::size_t at = 0; at < stream.size(); at += cut) {
      ASSERT_TRUE(reader.Feed(std::string_view(stream).substr(at, cut)));
      while (auto frame = reader.Next()) frames.push_back(*frame);
    }
    ASSERT_EQ(frames.size(), 3u) << cut;
    EXPECT_EQ(frames[0], "DdeServer_zarn1");
    const HandoffPoke poke = DecodePokePayload(frames[1]);
    EXPECT_EQ(poke.item, "DdeServerItem1");
    EXPECT_EQ(poke.text, "a,b,");
    EXPECT_EQ(frames[2], "");
  }
}

TEST(HandoffFramesTest, AFrameBeyondTheLimitStopsTheReader) {
  HandoffFrameReader reader(8);
  ASSERT_TRUE(reader.Feed(EncodeHandoffFrame("12345678")));
  // Eight bytes are exactly the limit and still pass.
  ASSERT_EQ(reader.Next(), "12345678");
  // The header alone is enough to refuse it: nothing of it is kept.
  EXPECT_FALSE(reader.Feed(EncodeHandoffFrame("123456789").substr(0, 4)));
  // The refusal lasts: a frame well within the limit is no longer taken either.
  EXPECT_FALSE(reader.Feed(EncodeHandoffFrame("1")));
  EXPECT_EQ(reader.Next(), std::nullopt);
}

TEST(HandoffFramesTest, APokeWithoutItsSeparatorsIsAnItemWithoutText) {
  EXPECT_EQ(DecodePokePayload("DdeServerItem2").item, "DdeServerItem2");
  EXPECT_EQ(DecodePokePayload("DdeServerItem2").text, "");
  // The length 6 keeps the NUL inside the string, where a plain literal would end after "i".
  EXPECT_EQ(DecodePokePayload(std::string("i\0text", 6)).text, "text");
}

}  // namespace
}  // namespace platform
