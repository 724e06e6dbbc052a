/*
 * Checks three string functions of the aria2 client without a server: building call URLs, reading
 * replies and splitting endpoints. A call carries its params as percent-escaped base64 in the
 * query, so Params undoes both layers and the tests compare plain JSON. Replies and endpoints run
 * through tables that pair an input with its expected result.
 */
#include "crawler/companion/aria2_rpc.h"

#include <gtest/gtest.h>

#include "common/sj.h"

namespace zarn {
namespace {

// The base64 text of the params query value, decoded.
std::string Params(const std::string& call) {
  // Everything after this key is taken, so params has to stay the last value in the query.
  const std::string key = "&params=";
  std::string value = call.substr(call.find(key) + key.size());
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '%') {
      text += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
      // Skips the two hex digits; the loop's own step skips the percent sign, so "%3D" becomes one
      // "=".
      i += 2;
    } else {
      text += value[i];
    }
  }
  static const std::string digits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    // Each digit adds six bits and a byte leaves once eight are waiting: "W10=" gives 22, 53 and
    // 52, which yield 0x5B and 0x5D, the text "[]".
    bits = (bits << 6) | static_cast<unsigned>(digits.find(c));
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

TEST(Aria2Rpc, CallsCarryTheSecretFirstAndTextsInUtf8) {
  const Aria2Endpoint endpoint{"http://127.0.0.1:6800/jsonrpc", "abc"};
  const std::string call = AddUriCall(endpoint, "http://h.test/a b.jpg", common::Sj("/down/猫"),
                                      common::Sj("タイトル-a_12.jpg"));
  EXPECT_TRUE(
      call.starts_with("http://127.0.0.1:6800/jsonrpc?method=aria2.addUri&id=zarn&params="));
  EXPECT_EQ(
      Params(call),
      R"(["token:abc",["http://h.test/a b.jpg"],{"dir":"/down/猫","out":"タイトル-a_12.jpg"}])");
  // With an empty secret the token entry is left out altogether, not sent as an empty "token:".
  EXPECT_EQ(Params(GetVersionCall({"http://127.0.0.1:1/jsonrpc", ""})), "[]");
  EXPECT_EQ(Params(ShutdownCall({"http://127.0.0.1:1/jsonrpc", "x"})), R"(["token:x"])");
}

TEST(Aria2Rpc, ReadsOnlyAria2sReplies) {
  const struct {
    const char* body;
    Aria2Answer answer;
  } cases[] = {
      {R"({"id":"zarn","jsonrpc":"2.0","result":"2089b05ecca3d829"})", Aria2Answer::kDone},
      {R"({"id":"zarn","jsonrpc":"2.0","result":{"version":"1.36.0"}})", Aria2Answer::kDone},
      {R"({"id":"zarn","jsonrpc":"2.0","error":{"code":1,"message":"Unauthorized"}})",
       Aria2Answer::kRefused},
      {R"({"id":"zarn","jsonrpc":"2.0","error":{"code":1,"message":"No URI to download."}})",
       Aria2Answer::kFailed},
      {R"({"result":null})", Aria2Answer::kFailed},
      {"<html>not aria2</html>", Aria2Answer::kFailed},
      {"", Aria2Answer::kFailed},
      {"[1,2]", Aria2Answer::kFailed},
      {"{\"error\":\"Unauthorized\"}", Aria2Answer::kFailed},
  };
  // Both Aria2 error objects carry code 1, so only the message separates a refusal from a failure.
  for (const auto& c : cases) EXPECT_EQ(ReadAria2Answer(c.body), c.answer) << c.body;
}

TEST(Aria2Rpc, HostAndPortOfTheEndpoint) {
  const struct {
    const char* url;
    const char* host;
    int port;
  } cases[] = {
      {"http://127.0.0.1:6800/jsonrpc", "127.0.0.1", 6800},
      {"http://localhost/jsonrpc", "localhost", 80},
      {"http://[::1]:7000/jsonrpc", "::1", 7000},
      {"https://127.0.0.1:6800/jsonrpc", "", 0},
      {"http://127.0.0.1:99999/jsonrpc", "", 0},
      {"http://127.0.0.1:x/", "", 0},
  };
  // A scheme other than http, or a port that is no number or above the valid range, gives an empty
  // host and port 0.
  for (const auto& c : cases) {
    const HostPort got = HttpHostPort(c.url);
    EXPECT_EQ(got.host, c.host) << c.url;
    EXPECT_EQ(got.port, c.port) << c.url;
  }
  EXPECT_TRUE(IsLoopbackHost("127.0.0.1"));
  EXPECT_FALSE(IsLoopbackHost("192.168.0.1"));
}

}  // namespace
}  // namespace zarn
