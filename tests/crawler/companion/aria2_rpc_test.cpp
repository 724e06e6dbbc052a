/*
 * Checks the text of the calls made to aria2 and the reading of its replies, without any network.
 * A call is an address whose params value is a JSON array in percent-encoded base64, so Params
 * undoes both layers and the tests compare plain JSON. Replies are literal bodies in tables, which
 * mix well-formed answers with errors, wrong types and text that is not JSON.
 */
#include "crawler/companion/aria2_rpc.h"

#include <gtest/gtest.h>

#include "common/sj.h"

namespace zarn {
namespace {

// The base64 text of the params query value, decoded.
std::string Params(const std::string& call) {
  const std::string key = "&params=";
  // Takes everything after the key, so params has to be the last argument of the call.
  std::string value = call.substr(call.find(key) + key.size());
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '%') {
      text += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
      // The loop's own step passes the third character, so "%3D" yields a single "=".
      i += 2;
    } else {
      text += value[i];
    }
  }
  // A character's position here is its 6-bit value: "A" is 0 and "/" is 63.
  static const std::string digits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    // Padding ends the data; the fewer than 8 bits still held are filler and are dropped.
    if (c == '=') break;
    bits = (bits << 6) | static_cast<unsigned>(digits.find(c));
    count += 6;
    // A byte is taken as soon as 8 bits are waiting. For "W10=" the values are 22, 53 and 52:
    // after two of them 12 bits are held, the top 8 give 91, "[", and 4 remain; the third makes
    // 10, which give 93, "]". The mask removes bits that were already written out.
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
  // An empty secret leaves the token element out altogether instead of sending a bare "token:".
  EXPECT_EQ(Params(GetVersionCall({"http://127.0.0.1:1/jsonrpc", ""})), "[]");
  EXPECT_EQ(Params(ShutdownCall({"http://127.0.0.1:1/jsonrpc", "x"})), R"(["token:x"])");
}

TEST(Aria2Rpc, ReadsOnlyAria2sReplies) {
  // Both error objects carry code 1, so a refusal can be told from another failure only by its
  // message. The word "Unauthorized" does not count when error is a plain string, and a null
  // result is no success.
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
  for (const auto& c : cases) EXPECT_EQ(ReadAria2Answer(c.body), c.answer) << c.body;
}

TEST(Aria2Rpc, HostAndPortOfTheEndpoint) {
  // A missing port means 80, and the brackets of an IPv6 host are removed. An https address, a
  // port above 65535 or one that is not a number gives an empty host and port 0.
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
  for (const auto& c : cases) {
    const HostPort got = HttpHostPort(c.url);
    EXPECT_EQ(got.host, c.host) << c.url;
    EXPECT_EQ(got.port, c.port) << c.url;
  }
  EXPECT_TRUE(IsLoopbackHost("127.0.0.1"));
  EXPECT_FALSE(IsLoopbackHost("192.168.0.1"));
}

TEST(Aria2Rpc, TellsAria2FromOtherListenersBeforeTheSecretGoesOut) {
  // This call is built from the address alone, without an endpoint, so it has no secret to carry.
  EXPECT_EQ(Params(ListMethodsCall("http://127.0.0.1:1/jsonrpc")), "[]");
  // One familiar method name is not enough for a method list, and a version reply without
  // enabledFeatures is not accepted either.
  const struct {
    const char* body;
    bool lists_methods;
    bool is_version;
  } cases[] = {
      {R"({"result":["system.listMethods","aria2.getVersion","aria2.addUri","aria2.tellStatus"]})",
       true, false},
      {R"({"result":["aria2.addUri"]})", false, false},
      {R"({"result":"1"})", false, false},
      {R"({"result":{"version":"1.36.0","enabledFeatures":["Async DNS"]}})", false, true},
      {R"({"result":{"version":"1.36.0"}})", false, false},
      {"<html>", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ListsAria2Methods(c.body), c.lists_methods) << c.body;
    EXPECT_EQ(IsAria2Version(c.body), c.is_version) << c.body;
  }
}

TEST(Aria2Rpc, ReadsAHandedFilesStateAndLengths) {
  using State = HandedFileStatus::State;
  EXPECT_EQ(ReadAddedGid(R"({"result":"2089b05ecca3d829"})"), "2089b05ecca3d829");
  // The id has to be a string; a result of another type gives no id.
  EXPECT_EQ(ReadAddedGid(R"({"result":["x"]})"), std::nullopt);
  EXPECT_EQ(Params(TellStatusCall({"http://h/jsonrpc", "k"}, "g1")),
            R"(["token:k","g1",["status","totalLength","completedLength"]])");
  EXPECT_EQ(Params(ForceRemoveCall({"http://h/jsonrpc", ""}, "g1")), R"(["g1"])");
  // A total of "0" or an unreadable one becomes -1, while an unreadable or negative completed
  // length becomes 0. A removed file counts as failed, but an unknown status gives no reading at
  // all. In rows where read is false, the remaining columns are not compared.
  const struct {
    const char* body;
    bool read;
    State state;
    bool active;
    std::int64_t total;
    std::int64_t completed;
  } cases[] = {
      {R"({"result":{"status":"complete","totalLength":"50000","completedLength":"50000"}})", true,
       State::kComplete, false, 50000, 50000},
      {R"({"result":{"status":"error","totalLength":"50000","completedLength":"30000"}})", true,
       State::kFailed, false, 50000, 30000},
      {R"({"result":{"status":"active","totalLength":"0","completedLength":"0"}})", true,
       State::kGoing, true, -1, 0},
      {R"({"result":{"status":"waiting","totalLength":"x","completedLength":"-3"}})", true,
       State::kGoing, false, -1, 0},
      {R"({"result":{"status":"removed"}})", true, State::kFailed, false, -1, 0},
      {R"({"result":{"status":"unheard of"}})", false, State::kFailed, false, -1, 0},
      {R"({"error":{"code":1,"message":"GID g1 is not found"}})", false, State::kFailed, false, -1,
       0},
  };
  for (const auto& c : cases) {
    const std::optional<HandedFileStatus> status = ReadFileStatus(c.body);
    ASSERT_EQ(status.has_value(), c.read) << c.body;
    // Rows that expect no reading end here, before the optional is dereferenced.
    if (!status) continue;
    EXPECT_EQ(status->state, c.state) << c.body;
    EXPECT_EQ(status->active, c.active) << c.body;
    EXPECT_EQ(status->total, c.total) << c.body;
    EXPECT_EQ(status->completed, c.completed) << c.body;
  }
}

}  // namespace
}  // namespace zarn
