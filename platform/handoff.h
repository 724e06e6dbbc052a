#pragma once

#include <memory>
#include <string>

namespace platform {

// The hand-off channel from the browser to the crawler: a conversation on a local socket that
// only the same user can reach. The crawler serves one topic under a service name; a client
// opens a conversation with (service, topic) and pokes text items into it, one after another,
// reading no replies. Texts are CP932 bytes and travel unchanged.

// What the serving program does with a poke. Called on the UI thread, once per complete poke
// of the served topic, in the order the pokes arrived; never for a peer of another user.
class HandoffReceiver {
 public:
  virtual ~HandoffReceiver() = default;
  virtual void Poked(const std::string& item, const std::string& text) = 0;
  // A conversation was dropped before it ended because too many were open at once (what it
  // had not handed over yet is lost).
  virtual void ConversationDropped() {}
};

// One open conversation. Closed when destroyed. UI thread only.
class HandoffConversation {
 public:
  virtual ~HandoffConversation() = default;
  // Sends one item; false when it could not be sent (the server went away or stopped reading).
  virtual bool Poke(const std::string& item, const std::string& text) = 0;
};

// The client side. UI thread only; no call waits for the server beyond a short send limit.
class HandoffClient {
 public:
  virtual ~HandoffClient() = default;
  // Whether a server of `service` listens now.
  virtual bool ServerListens(const std::string& service) = 0;
  // A conversation with the server of `service` about `topic`; nullptr when no server listens.
  virtual std::unique_ptr<HandoffConversation> Open(const std::string& service,
                                                    const std::string& topic) = 0;
};

}  // namespace platform
