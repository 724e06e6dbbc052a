/*
 * Builds the GET addresses for three aria2 calls and sorts the replies; nothing here touches the
 * network or keeps state. The builders hand their method and parameters to Call, which writes the
 * array as JSON, then base64, then percent-encoding, in that order. ReadAria2Answer reduces a
 * reply body to one of three outcomes. HttpHostPort and IsLoopbackHost take an endpoint address
 * apart and test its host.
 */
#include "crawler/companion/aria2_rpc.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "common/codeset.h"

namespace zarn {
namespace {

using Json = nlohmann::json;

std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // Through unsigned char, since a byte of 0x80 or more in a signed char would spread its sign
    // over the higher bits.
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += kDigits[(v >> shift) & 63];
  }
  // One or two bytes are left. "Ma" gives v = 0x4D6100, whose digits 19, 22 and 4 make "TWE", and
  // one "=" fills the group.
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
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.') {
      out += static_cast<char>(c);
    } else {
      // Base64's "+", "/" and "=" come this way; a bare "+" could be read as a space.
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Call(const Aria2Endpoint& endpoint, const std::string& method, Json params) {
  Json all = Json::array();
  if (!endpoint.secret.empty()) all.push_back("token:" + endpoint.secret);
  for (Json& p : params) all.push_back(std::move(p));
  // With the replace handler, bytes that are not UTF-8 become U+FFFD; the default handler would
  // throw.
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
  Json options = {{"dir", common::Cp932ToUtf8(dir)}, {"out", common::Cp932ToUtf8(out)}};
  // aria2 wants a list of sources for one download, so the single address sits in an array of its
  // own.
  return Call(endpoint, "aria2.addUri", Json::array({Json::array({file_url}), options}));
}

std::string ShutdownCall(const Aria2Endpoint& endpoint) {
  return Call(endpoint, "aria2.shutdown", Json::array());
}

Aria2Answer ReadAria2Answer(const std::string& body) {
  // With exceptions off, a malformed or empty body yields a discarded value, which is no object.
  const Json reply = Json::parse(body, nullptr, false);
  if (!reply.is_object()) return Aria2Answer::kFailed;
  // contains goes first, because [] on a const object needs the key to exist.
  if (reply.contains("result") && !reply["result"].is_null()) return Aria2Answer::kDone;
  const auto error = reply.find("error");
  if (error != reply.end() && error->is_object()) {
    const auto message = error->find("message");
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
  // A bracketed IPv6 host has colons of its own: in "[::1]:6800" close is 4, giving "::1" and
  // "6800".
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
  // The whole port text must be a number: "6800x" stops early and an empty port is an error, so
  // both give the empty result.
  if (ec != std::errc() || end != port.data() + port.size() || number <= 0 || number > 65535) {
    return {};
  }
  out.host = std::string(host);
  out.port = number;
  return out;
}

bool IsLoopbackHost(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

}  // namespace zarn
