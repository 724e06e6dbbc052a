#include "common/outside_address.h"

#include "common/codeset.h"

namespace common {
namespace {

bool IsSchemeCharacter(char c, bool first) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first) return letter;
  return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

std::string LowerScheme(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    if (!IsSchemeCharacter(url[i], i == 0)) return {};
    scheme += static_cast<char>(url[i] >= 'A' && url[i] <= 'Z' ? url[i] + 32 : url[i]);
  }
  return scheme;
}

}  // namespace

OutsideOpening HowToOpenOutside(std::string_view url) {
  for (const char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == '\x7f') return OutsideOpening::kRefuse;
  }
  const std::string scheme = LowerScheme(url);
  if (scheme.empty()) return OutsideOpening::kRefuse;
  if (scheme == "http" || scheme == "https" || scheme == "ftp") return OutsideOpening::kOpen;
  if (scheme == "mailto") return OutsideOpening::kMailProgram;
  return OutsideOpening::kAsk;
}

std::string AskToOpenOutsideText(std::string_view url_cp932) {
  return Utf8ToCp932("次のアドレスをほかのプログラムで開きます。よろしいですか？\n\n") +
         std::string(url_cp932);
}

}  // namespace common
