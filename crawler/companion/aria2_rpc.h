#pragma once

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

// What aria2 answered to a call.
enum class Aria2Answer {
  kDone,     // a result
  kRefused,  // the secret was not accepted
  kFailed,   // an error, or a reply that is not aria2's
};
// Reads a reply body. Pure; anything that is not a JSON-RPC reply is kFailed.
Aria2Answer ReadAria2Answer(const std::string& body);

// Host and port of an http address ("" and 0 when it is not one).
struct HostPort {
  std::string host;
  int port = 0;
};
HostPort HttpHostPort(const std::string& url);
bool IsLoopbackHost(const std::string& host);

}  // namespace zarn
