#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The bytes of a hand-off conversation. Each frame is a 4-byte big-endian payload length and
// the payload. The first frame of a connection names the topic; every later frame is one poke:
// the item name, a NUL, then the text, ended by a NUL (the server drops the NUL and anything
// after it, as a text clipboard format does).

// The largest payload a server takes; a longer frame ends the connection.
inline constexpr std::size_t kMaxHandoffFrame = 32u << 20;

std::string EncodeHandoffFrame(std::string_view payload);
std::string EncodePokePayload(std::string_view item, std::string_view text);

struct HandoffPoke {
  std::string item;
  std::string text;
};
HandoffPoke DecodePokePayload(std::string_view payload);

// Cuts a byte stream into frames. One connection, one thread.
class HandoffFrameReader {
 public:
  explicit HandoffFrameReader(std::size_t max_frame = kMaxHandoffFrame) : max_frame_(max_frame) {}
  // Appends received bytes; false once a frame announces more than the limit, after which the
  // reader takes nothing more.
  bool Feed(std::string_view bytes);
  // The next complete payload, if there is one.
  std::optional<std::string> Next();
  bool Failed() const { return failed_; }

 private:
  std::size_t max_frame_;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace platform
