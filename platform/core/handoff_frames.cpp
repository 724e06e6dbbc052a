/*
 * Packs payloads into frames with a length in front and cuts a stream of bytes back into payloads.
 * A receiver passes each chunk to Feed, calls Next until it returns nothing, and can split a poke
 * payload with DecodePokePayload.
 */
#include "platform/core/handoff_frames.h"

#include <cstdint>

namespace platform {
namespace {

constexpr std::size_t kHeader = 4;

// Highest byte first: 0, 0, 1, 2 gives 258. The cast to unsigned char keeps bytes from 0x80 up
// from turning negative and spoiling the sum. Needs at least four bytes.
std::size_t PayloadLength(std::string_view header) {
  std::uint32_t length = 0;
  for (int i = 0; i < 4; ++i) {
    length = (length << 8) | static_cast<unsigned char>(header[static_cast<std::size_t>(i)]);
  }
  return length;
}

}  // namespace

std::string EncodeHandoffFrame(std::string_view payload) {
  const auto length = static_cast<std::uint32_t>(payload.size());
  std::string frame;
  frame.reserve(kHeader + payload.size());
  for (int shift = 24; shift >= 0; shift -= 8) {
    frame.push_back(static_cast<char>((length >> shift) & 0xFF));
  }
  frame.append(payload);
  return frame;
}

std::string EncodePokePayload(std::string_view item, std::string_view text) {
  std::string payload;
  payload.reserve(item.size() + text.size() + 2);
  payload.append(item).push_back('\0');
  payload.append(text).push_back('\0');
  return payload;
}

// Accepts missing zero bytes: without any, the whole payload is the item and the text is empty.
// Bytes after the second zero are dropped.
HandoffPoke DecodePokePayload(std::string_view payload) {
  const std::size_t item_end = payload.find('\0');
  if (item_end == std::string_view::npos) return {std::string(payload), {}};
  std::string_view text = payload.substr(item_end + 1);
  text = text.substr(0, text.find('\0'));
  return {std::string(payload.substr(0, item_end)), std::string(text)};
}

bool HandoffFrameReader::Feed(std::string_view bytes) {
  if (failed_) return false;
  buffer_.append(bytes);
  // Checked once four bytes are here, without waiting for an oversized payload to arrive.
  if (buffer_.size() >= kHeader && PayloadLength(buffer_) > max_frame_) {
    failed_ = true;
    buffer_.clear();
  }
  return !failed_;
}

std::optional<std::string> HandoffFrameReader::Next() {
  if (failed_ || buffer_.size() < kHeader) return std::nullopt;
  const std::size_t length = PayloadLength(buffer_);
  if (buffer_.size() < kHeader + length) return std::nullopt;
  std::string payload = buffer_.substr(kHeader, length);
  buffer_.erase(0, kHeader + length);
  // The next frame's header may already be here: check its length at once.
  if (buffer_.size() >= kHeader && PayloadLength(buffer_) > max_frame_) {
    failed_ = true;
    buffer_.clear();
  }
  // Still returned when the following header has just failed the reader, as this frame was
  // complete.
  return payload;
}

}  // namespace platform
