#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/handoff.h"

namespace platform {

// The hand-off client on a Unix stream socket in the hand-off folder (handoff_folder.h).
// Sending waits at most `send_limit` for a server that stops reading, so a hung crawler never
// hangs the browser. With no folder (it could not be made safely) no server ever listens.
// UI thread only.
class UnixHandoffClient : public HandoffClient {
 public:
  explicit UnixHandoffClient(std::optional<std::filesystem::path> folder,
                             std::chrono::milliseconds send_limit = std::chrono::seconds(5));

  bool ServerListens(const std::string& service) override;
  std::unique_ptr<HandoffConversation> Open(const std::string& service,
                                            const std::string& topic) override;

 private:
  // A connected socket to the service, or -1.
  int Connect(const std::string& service) const;

  std::optional<std::filesystem::path> folder_;
  std::chrono::milliseconds send_limit_;
};

}  // namespace platform
