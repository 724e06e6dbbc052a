#include "crawler/download/content_disposition.h"

#include <vector>

#include "common/cp932_text.h"

namespace zarn {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

struct Parameter {
  std::string name;   // lower-cased
  std::string value;  // unquoted
};

// Splits "type; a=1; b="x;y"" into its parameters, honouring quoted strings and their
// backslash escapes. A quote left open runs to the end of the value.
std::vector<Parameter> Parameters(std::string_view value) {
  std::vector<Parameter> parameters;
  std::size_t p = value.find(';');
  while (p != std::string_view::npos && p < value.size()) {
    ++p;
    const std::size_t eq = value.find_first_of("=;", p);
    if (eq == std::string_view::npos || value[eq] == ';') {
      p = eq;
      continue;
    }
    Parameter parameter{common::LowerCase(Trimmed(value.substr(p, eq - p))), {}};
    std::size_t q = eq + 1;
    while (q < value.size() && IsBlank(value[q])) ++q;
    if (q < value.size() && value[q] == '"') {
      for (++q; q < value.size() && value[q] != '"'; ++q) {
        if (value[q] == '\\' && q + 1 < value.size()) ++q;
        parameter.value += value[q];
      }
      p = value.find(';', q);
    } else {
      const std::size_t end = value.find(';', q);
      parameter.value = std::string(Trimmed(
          value.substr(q, end == std::string_view::npos ? std::string_view::npos : end - q)));
      p = end;
    }
    parameters.push_back(std::move(parameter));
  }
  return parameters;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

bool IsUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    std::size_t length = c < 0x80           ? 1
                         : (c >> 5) == 0x6  ? 2
                         : (c >> 4) == 0xE  ? 3
                         : (c >> 3) == 0x1E ? 4
                                            : 0;
    if (length == 0 || (length == 2 && c < 0xC2) || i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < 0x80) {
      out += byte;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// An RFC 8187 ext-value: charset'language'percent-encoded bytes.
std::optional<std::string> ExtendedValue(std::string_view value) {
  const std::size_t first = value.find('\'');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = value.find('\'', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::string charset = common::LowerCase(value.substr(0, first));
  std::optional<std::string> bytes = PercentDecoded(value.substr(second + 1));
  if (!bytes) return std::nullopt;
  if (charset == "utf-8") return IsUtf8(*bytes) ? bytes : std::nullopt;
  if (charset == "iso-8859-1") return Latin1ToUtf8(*bytes);
  return std::nullopt;
}

// The last path segment of a name; nullopt when nothing usable is left.
std::optional<std::string> LastSegment(std::string name) {
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const std::string_view trimmed = Trimmed(name);
  if (trimmed.empty() || trimmed == "." || trimmed == "..") return std::nullopt;
  return std::string(trimmed);
}

}  // namespace

std::optional<std::string> ContentDispositionFileName(std::string_view header_value) {
  std::optional<std::string> plain;
  std::optional<std::string> extended;
  for (Parameter& parameter : Parameters(header_value)) {
    if (parameter.name == "filename*" && !extended) {
      extended = ExtendedValue(parameter.value);
    } else if (parameter.name == "filename" && !plain) {
      plain = IsUtf8(parameter.value) ? std::move(parameter.value) : Latin1ToUtf8(parameter.value);
    }
  }
  if (extended) {
    if (std::optional<std::string> name = LastSegment(*extended)) return name;
  }
  if (plain) return LastSegment(*plain);
  return std::nullopt;
}

}  // namespace zarn
