#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zarn {

// Where aria2's JSON-RPC interface is and the secret it wants (empty: none).
struct Aria2Endpoint {
  std::string url;  // e.g. http://127.0.0.1:6800/jsonrpc
  std::string secret;
};

// The calls zarn makes, each as the address of a JSON-RPC request over HTTP GET (method, id
// and the parameters as base64 of their JSON array, the secret token first). Texts given in
// CP932 go to aria2 in UTF-8. Pure.
std::string GetVersionCall(const Aria2Endpoint& endpoint);
// aria2.addUri: `file_url` into the folder `dir` under the name `out`.
std::string AddUriCall(const Aria2Endpoint& endpoint, const std::string& file_url,
                       const std::string& dir, const std::string& out);
std::string ShutdownCall(const Aria2Endpoint& endpoint);
// system.listMethods, which aria2 answers without the secret: asked before the secret is sent.
std::string ListMethodsCall(const std::string& url);
// aria2.tellStatus of the download `gid`: its state and its lengths.
std::string TellStatusCall(const Aria2Endpoint& endpoint, const std::string& gid);
// aria2.forceRemove: the download `gid` is given up.
std::string ForceRemoveCall(const Aria2Endpoint& endpoint, const std::string& gid);

// What aria2 answered to a call.
enum class Aria2Answer {
  kDone,     // a result
  kRefused,  // the secret was not accepted
  kFailed,   // an error, or a reply that is not aria2's
};
// Reads a reply body. Pure; anything that is not a JSON-RPC reply is kFailed.
Aria2Answer ReadAria2Answer(const std::string& body);

// Whether a reply to system.listMethods is aria2's: its method list names the calls zarn makes.
// Pure.
bool ListsAria2Methods(const std::string& body);
// Whether a reply to aria2.getVersion is aria2's: a version text and its list of features. Pure.
bool IsAria2Version(const std::string& body);
// The download id of an aria2.addUri reply; nullopt for anything else. Pure.
std::optional<std::string> ReadAddedGid(const std::string& body);

// Where a handed file stands, from a reply to aria2.tellStatus.
struct HandedFileStatus {
  enum class State {
    kGoing,     // waiting, paused or active
    kComplete,  // aria2 has all of it
    kFailed,    // an error, or removed
  };
  State state = State::kFailed;
  bool active = false;         // being received now (not waiting in aria2's queue)
  std::int64_t total = -1;     // -1 while aria2 does not know it
  std::int64_t completed = 0;  // bytes aria2 has
};
// Reads a reply to aria2.tellStatus; nullopt when it is not one. Pure.
std::optional<HandedFileStatus> ReadFileStatus(const std::string& body);

// Host and port of an http address ("" and 0 when it is not one).
struct HostPort {
  std::string host;
  int port = 0;
};
HostPort HttpHostPort(const std::string& url);
bool IsLoopbackHost(const std::string& host);

}  // namespace zarn
