#include "common/text_helpers.h"

#include <algorithm>
#include <vector>

#include "common/comma_text.h"
#include "common/cp932_text.h"

namespace common {
namespace {

bool IsFileNameBreaker(char c) {
  switch (c) {
    case '\\':
    case '/':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
    case '+':
    case '!':
      return true;
    default:
      return false;
  }
}

inline bool IsSjisTrailByte(unsigned char c) {
  return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

}  // namespace

std::string CleanFileName(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A double-byte character is kept whole: its trail byte may be 0x5C or 0x7C, the same
    // bytes as "\" and "|", and removing it would break the character. A lead byte before a
    // byte that cannot be a trail byte (such as "/" or ".") starts no character: both are read
    // as single bytes.
    if (IsSjisLeadByte(static_cast<unsigned char>(c)) && i + 1 < text.size() &&
        IsSjisTrailByte(static_cast<unsigned char>(text[i + 1]))) {
      out.push_back(c);
      out.push_back(text[++i]);
      continue;
    }
    if (!IsFileNameBreaker(c)) out.push_back(c);
  }
  return out;
}

std::string SafeFileName(std::string_view text) {
  std::string name = CleanFileName(text);
  std::replace(name.begin(), name.end(), '\0', '_');
  if (name.empty() || name == "." || name == "..") return "_";
  return name;
}

std::string UrlEncode(std::string_view bytes, bool plus, const std::function<void()>& pump) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  for (char ch : bytes) {
    if (pump) pump();
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out.push_back(ch);
    } else if (c == ' ') {
      out.append(plus ? "+" : "%20");
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
    if (pump) pump();
  }
  return out;
}

std::string SjisToEuc(std::string_view sjis) {
  std::string out;
  out.reserve(sjis.size() + sjis.size() / 2);
  const std::size_t n = sjis.size();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(sjis[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (c >= 0xA1 && c <= 0xDF) {  // half-width katakana: single shift 2
      out.push_back('\x8E');
      out.push_back(static_cast<char>(c));
      continue;
    }
    // A double-byte character. A byte that cannot start one (0x80, 0xA0, 0xFD-0xFF), a lead
    // byte at the very end and a lead byte followed by a byte that cannot be a trail byte
    // each become "?"; in the last case the following byte is read again on its own, so a
    // broken lead byte never swallows the ASCII character after it.
    const bool lead = IsSjisLeadByte(c);
    if (!lead || i + 1 >= n || !IsSjisTrailByte(static_cast<unsigned char>(sjis[i + 1]))) {
      out.push_back('?');
      continue;
    }
    unsigned s1 = c;
    unsigned s2 = static_cast<unsigned char>(sjis[++i]);
    // Each lead byte covers two JIS rows: the trail bytes 0x40-0x9E (skipping 0x7F) give the
    // odd row, 0x9F-0xFC the even row.
    if (s1 >= 0xE0) s1 -= 0x40;
    unsigned j1 = (s1 - 0x81) * 2 + 0x21;
    unsigned j2;
    if (s2 >= 0x9F) {
      ++j1;
      j2 = s2 - 0x7E;
    } else {
      j2 = s2 - (s2 >= 0x80 ? 0x20 : 0x1F);
    }
    // Lead bytes 0xF0-0xFC (user-defined and vendor areas) land beyond row 94, which EUC-JP
    // cannot write with two bytes.
    if (j1 > 0x7E) {
      out.push_back('?');
      continue;
    }
    out.push_back(static_cast<char>(j1 | 0x80));
    out.push_back(static_cast<char>(j2 | 0x80));
  }
  return out;
}

std::string SystemProxy(std::string_view protocol, const std::optional<std::string>& proxy_text) {
  if (!proxy_text) return {};
  const std::string& text = *proxy_text;
  if (text.find('=') == std::string::npos) return text;
  std::string key(protocol);
  key += '=';
  for (const std::string& item : ReadCommaText(text)) {
    if (ContainsNoCase(item, key)) return item.substr(item.find('=') + 1);
  }
  return text;
}

DateTime FileTimeToDateTime(FileTime file_time) {
  if (file_time.unix_ns == 0) return {};
  constexpr std::int64_t kNsPerSecond = 1000000000;
  std::int64_t seconds = file_time.unix_ns / kNsPerSecond;
  std::int64_t rest = file_time.unix_ns % kNsPerSecond;
  if (rest < 0) {  // round towards the past for times before 1970
    rest += kNsPerSecond;
    --seconds;
  }
  DateTime local = FromUnixTime(seconds);
  const double ms_fraction = static_cast<double>(rest / 1000000) / 86400000.0;
  return DateTime{local.days >= 0 ? local.days + ms_fraction : local.days - ms_fraction};
}

}  // namespace common
