/*
 * Builds the GET addresses that carry JSON-RPC requests to aria2 and turns the reply bodies into
 * small values; nothing here touches the network or keeps state. Each builder hands its method
 * name and parameters to Call, which puts the token first and encodes the array. The readers parse
 * without exceptions, so a broken body or one of another shape ends as false, nullopt or kFailed.
 * The gid that ReadAddedGid takes from one reply is what TellStatusCall and ForceRemoveCall name
 * later. The last two functions take the endpoint's address apart and test its host.
 */
#include "crawler/companion/aria2_rpc.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "common/codeset.h"

namespace zarn {
namespace {

using Json = nlohmann::json;

// Three bytes become four digits of six bits each. The two bytes of an empty parameter list, "[]",
// come out as "W10=".
std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts keep a byte of 0x80 or more from turning negative where char is signed, which
    // would set the bits of its neighbours.
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += kDigits[(v >> shift) & 63];
  }
  // One byte left over gives two digits and "==", two bytes give three digits and "=".
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Percent-encodes what a query value may not hold as it is.
std::string QueryValue(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // Base64's '+', '/' and '=' are not in this set, so they are escaped: "W10=" becomes "W10%3D".
    // A bare '+' could be read as a space.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// A non-negative integer that aria2 sends as a decimal text; nullopt for anything else.
std::optional<std::int64_t> Length(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  std::int64_t number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be digits: "12x" stops before its end, an empty text is invalid, and a
  // number too large for 64 bits sets ec.
  if (ec != std::errc() || end != text.data() + text.size() || number < 0) return std::nullopt;
  return number;
}

// The result member of a JSON-RPC reply; null when the reply has none.
Json Result(const std::string& body) {
  // With exceptions off, a body that does not parse gives a discarded value, which is not an
  // object and so ends as null too.
  const Json reply = Json::parse(body, nullptr, false);
  if (!reply.is_object() || !reply.contains("result")) return nullptr;
  return reply["result"];
}

std::string Call(const Aria2Endpoint& endpoint, const std::string& method, Json params) {
  Json all = Json::array();
  // aria2 looks for the token in the first parameter, so it goes in before the call's own.
  if (!endpoint.secret.empty()) all.push_back("token:" + endpoint.secret);
  for (Json& p : params) all.push_back(std::move(p));
  // Bytes that are not valid UTF-8 are replaced; with the default handler dump would throw on
  // them.
  const std::string json = all.dump(-1, ' ', false, Json::error_handler_t::replace);
  const char joiner = endpoint.url.find('?') == std::string::npos ? '?' : '&';
  return endpoint.url + joiner + "method=" + method + "&id=zarn&params=" + QueryValue(Base64(json));
}

}  // namespace

std::string GetVersionCall(const Aria2Endpoint& endpoint) {
  return Call(endpoint, "aria2.getVersion", Json::array());
}

std::string AddUriCall(const Aria2Endpoint& endpoint, const std::string& file_url,
                       const std::string& dir, const std::string& out) {
  // A list of pairs that each begin with a string becomes a JSON object, not an array.
  Json options = {{"dir", common::Cp932ToUtf8(dir)}, {"out", common::Cp932ToUtf8(out)}};
  // The address sits in an array of its own because addUri takes a list of sources for one file.
  return Call(endpoint, "aria2.addUri", Json::array({Json::array({file_url}), options}));
}

std::string ShutdownCall(const Aria2Endpoint& endpoint) {
  return Call(endpoint, "aria2.shutdown", Json::array());
}

std::string ListMethodsCall(const std::string& url) {
  // The empty secret makes Call leave the token out.
  return Call({url, ""}, "system.listMethods", Json::array());
}

std::string TellStatusCall(const Aria2Endpoint& endpoint, const std::string& gid) {
  // The key list limits the reply to the three members ReadFileStatus looks at.
  return Call(endpoint, "aria2.tellStatus",
              Json::array({gid, Json::array({"status", "totalLength", "completedLength"})}));
}

std::string ForceRemoveCall(const Aria2Endpoint& endpoint, const std::string& gid) {
  return Call(endpoint, "aria2.forceRemove", Json::array({gid}));
}

bool ListsAria2Methods(const std::string& body) {
  const Json methods = Result(body);
  if (!methods.is_array()) return false;
  for (const char* needed : {"aria2.getVersion", "aria2.addUri", "aria2.tellStatus"}) {
    bool found = false;
    for (const Json& method : methods) found = found || (method.is_string() && method == needed);
    if (!found) return false;
  }
  return true;
}

bool IsAria2Version(const std::string& body) {
  const Json version = Result(body);
  return version.is_object() && version.contains("version") && version["version"].is_string() &&
         version.contains("enabledFeatures") && version["enabledFeatures"].is_array();
}

std::optional<std::string> ReadAddedGid(const std::string& body) {
  const Json gid = Result(body);
  if (!gid.is_string() || gid.get_ref<const std::string&>().empty()) return std::nullopt;
  return gid.get<std::string>();
}

std::optional<HandedFileStatus> ReadFileStatus(const std::string& body) {
  const Json status = Result(body);
  if (!status.is_object() || !status.contains("status") || !status["status"].is_string()) {
    return std::nullopt;
  }
  // The state starts as kFailed, so "error" and "removed" need no branch of their own; an unknown
  // state text gives nullopt.
  HandedFileStatus out;
  const std::string state = status["status"].get<std::string>();
  if (state == "complete") {
    out.state = HandedFileStatus::State::kComplete;
  } else if (state == "active" || state == "waiting" || state == "paused") {
    out.state = HandedFileStatus::State::kGoing;
    out.active = state == "active";
  } else if (state != "error" && state != "removed") {
    return std::nullopt;
  }
  // aria2 says 0 until the server has told the length.
  if (status.contains("totalLength")) out.total = Length(status["totalLength"]).value_or(0);
  // A missing or unreadable length also ends as -1. An active download with totalLength "0" reads
  // as kGoing, active, total -1.
  if (out.total == 0) out.total = -1;
  if (status.contains("completedLength")) {
    out.completed = Length(status["completedLength"]).value_or(0);
  }
  return out;
}

Aria2Answer ReadAria2Answer(const std::string& body) {
  const Json reply = Json::parse(body, nullptr, false);
  if (!reply.is_object()) return Aria2Answer::kFailed;
  if (reply.contains("result") && !reply["result"].is_null()) return Aria2Answer::kDone;
  const auto error = reply.find("error");
  if (error != reply.end() && error->is_object()) {
    const auto message = error->find("message");
    // Only this exact message counts as a refused secret; other errors are kFailed.
    if (message != error->end() && message->is_string() && *message == "Unauthorized") {
      return Aria2Answer::kRefused;
    }
  }
  return Aria2Answer::kFailed;
}

HostPort HttpHostPort(const std::string& url) {
  constexpr std::string_view kScheme = "http://";
  if (url.compare(0, kScheme.size(), kScheme) != 0) return {};
  const std::string_view rest = std::string_view(url).substr(kScheme.size());
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  HostPort out;
  std::string_view host = authority;
  std::string_view port = "80";
  // An IPv6 host has colons of its own, so its brackets are handled before the search for the
  // port's colon: "[::1]:6800" gives "::1" and 6800.
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return {};
    host = authority.substr(1, close - 1);
    if (close + 1 < authority.size() && authority[close + 1] == ':') {
      port = authority.substr(close + 2);
    }
  } else if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  int number = 0;
  const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
  // An empty port, trailing characters, 0 and 65536 all give the empty result.
  if (ec != std::errc() || end != port.data() + port.size() || number <= 0 || number > 65535) {
    return {};
  }
  out.host = std::string(host);
  out.port = number;
  return out;
}

// Compares exact texts without resolving names; "::1" has no brackets because HttpHostPort strips
// them.
bool IsLoopbackHost(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

}  // namespace zarn
