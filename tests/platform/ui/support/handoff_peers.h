#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/handoff_folder.h"
#include "platform/core/unix_handoff_client.h"
#include "platform/handoff.h"
#include "platform/qt/qt_handoff_server.h"
#include "platform/ui/support/wait_until.h"
#include "support/temp_dir.h"

namespace test_support {

// Records every poke a server hands it.
struct RecordingReceiver : platform::HandoffReceiver {
  void Poked(const std::string& item, const std::string& text) override {
    pokes.emplace_back(item, text);
  }
  void ConversationDropped() override { ++dropped; }
  std::vector<std::pair<std::string, std::string>> pokes;
  int dropped = 0;
};

// A hand-off folder of its own, with a server of "zarn" about "DdeServer_zarn1" made on
// demand and a client for it.
class HandoffPeers {
 public:
  HandoffPeers() : folder_(*platform::PrepareHandoffFolder(dir_ / "handoff")), client_(folder_) {}

  platform::QtHandoffServer::Options Options() const {
    return {.folder = folder_, .service = "zarn", .topic = "DdeServer_zarn1"};
  }
  // A server of the options given, listening.
  std::unique_ptr<platform::QtHandoffServer> Serve(platform::HandoffReceiver& receiver,
                                                   platform::QtHandoffServer::Options options) {
    auto server = std::make_unique<platform::QtHandoffServer>(std::move(options), receiver);
    server->Listen();
    return server;
  }
  std::unique_ptr<platform::QtHandoffServer> Serve(platform::HandoffReceiver& receiver) {
    return Serve(receiver, Options());
  }
  const std::filesystem::path& folder() const { return folder_; }
  platform::UnixHandoffClient& client() { return client_; }

 private:
  testing_support::TempDir dir_;
  std::filesystem::path folder_;
  platform::UnixHandoffClient client_;
};

}  // namespace test_support
