#include "common/wire_address.h"

#include <cstdint>

#include "common/cp932_text.h"
#include "common/text_helpers.h"

namespace common {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendEncoded(std::string& out, std::string_view bytes) {
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c > ' ' && c < 0x7F) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
}

// The code point of one UTF-8 character.
std::uint32_t CodePointOf(std::string_view utf8) {
  if (utf8.empty()) return 0;
  const auto first = static_cast<unsigned char>(utf8[0]);
  const int extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
  std::uint32_t cp = first & (0x3F >> extra);
  for (int k = 1; k <= extra && k < static_cast<int>(utf8.size()); ++k) {
    cp = (cp << 6) | (static_cast<unsigned char>(utf8[k]) & 0x3F);
  }
  return cp;
}

// The query text in a legacy code set: CP932 bytes, each character CP932 lacks as its decimal
// reference, already percent-encoded so that its "&", "#" and ";" stay inside the query.
std::string LegacyQuery(std::string_view cp932, CodeSet code_set) {
  const std::string text = DecimalReferences(cp932, "%26%23", "%3B");
  return code_set == CodeSet::kEucJp ? SjisToEuc(text) : text;
}

// Where the path ends ("?" or "#") and where the query ends ("#"), not counting a "#" that
// belongs to a character reference.
void FindParts(std::string_view address, std::size_t* query_at, std::size_t* fragment_at) {
  *query_at = *fragment_at = address.size();
  for (std::size_t i = 0; i < address.size(); ++i) {
    if (const std::size_t n = EscapedCharacterLength(address, i); n > 0) {
      i += n - 1;
    } else if (address[i] == '?' && *query_at == address.size()) {
      *query_at = i;
    } else if (address[i] == '#') {
      *fragment_at = i;
      if (*query_at == address.size()) *query_at = i;
      return;
    }
  }
}

}  // namespace

std::string DecimalReferences(std::string_view cp932, std::string_view open,
                              std::string_view close) {
  std::string text;
  text.reserve(cp932.size());
  for (std::size_t i = 0; i < cp932.size();) {
    if (const std::size_t n = EscapedCharacterLength(cp932, i); n > 0) {
      text.append(open);
      text += std::to_string(CodePointOf(Cp932ToUtf8(cp932.substr(i, n))));
      text.append(close);
      i += n;
    } else {
      text.push_back(cp932[i++]);
    }
  }
  return text;
}

std::string EncodeQueryKeyword(std::string_view cp932_keyword, CodeSet code_set) {
  if (code_set == CodeSet::kUtf8) return UrlEncode(Cp932ToUtf8(cp932_keyword), /*plus=*/true);
  const std::string legacy = DecimalReferences(cp932_keyword);
  return UrlEncode(code_set == CodeSet::kEucJp ? SjisToEuc(legacy) : legacy, /*plus=*/true);
}

bool IsWireAddress(std::string_view address) {
  for (std::size_t i = 0; i < address.size(); ++i) {
    const auto c = static_cast<unsigned char>(address[i]);
    if (c <= ' ' || c >= 0x7F) return false;
    if (c == '&' && EscapedCharacterLength(address, i) > 0) return false;
  }
  return true;
}

std::string WireAddress(std::string_view address_text, CodeSet query_code_set) {
  if (IsWireAddress(address_text)) return std::string(address_text);
  // Tabs and line breaks go first, as browsers drop them before reading an address: removed
  // later they could join the two halves of a reference.
  std::string without_breaks(address_text);
  std::erase_if(without_breaks, [](char c) { return c == '\t' || c == '\r' || c == '\n'; });
  const std::string_view address = without_breaks;
  std::size_t query_at = 0;
  std::size_t fragment_at = 0;
  FindParts(address, &query_at, &fragment_at);
  const std::string_view path = address.substr(0, query_at);
  const std::string_view query = address.substr(query_at, fragment_at - query_at);
  const std::string_view fragment = address.substr(fragment_at);
  std::string out;
  out.reserve(address.size() * 3);
  AppendEncoded(out, Cp932ToUtf8(path));
  const bool legacy = query_code_set == CodeSet::kCp932 || query_code_set == CodeSet::kEucJp;
  AppendEncoded(out, legacy ? LegacyQuery(query, query_code_set) : Cp932ToUtf8(query));
  AppendEncoded(out, Cp932ToUtf8(fragment));
  return out;
}

std::string WireWebAddress(std::string_view text, CodeSet query_code_set) {
  const std::string head = LowerCase(text.substr(0, 8));
  const bool web =
      head.starts_with("http://") || head.starts_with("https://") || head.starts_with("ftp://");
  return web ? WireAddress(text, query_code_set) : std::string(text);
}

}  // namespace common
