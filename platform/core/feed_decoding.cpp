#include "platform/core/feed_decoding.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "common/codeset.h"

namespace platform::xml_detail {
namespace {

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// `bytes` in the ICU code set `label` converted to UTF-8; nullopt when ICU knows no such
// code set.
std::optional<std::string> IcuToUtf8(std::string_view bytes, const char* label) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* probe = ucnv_open(label, &status);
  if (U_FAILURE(status) || probe == nullptr) return std::nullopt;
  ucnv_close(probe);
  if (bytes.empty()) return std::string();
  status = U_ZERO_ERROR;
  const auto length = static_cast<int32_t>(bytes.size());
  const int32_t needed = ucnv_convert("UTF-8", label, nullptr, 0, bytes.data(), length, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::string out(static_cast<std::size_t>(needed), '\0');
  status = U_ZERO_ERROR;
  ucnv_convert("UTF-8", label, out.data(), needed, bytes.data(), length, &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) return std::nullopt;
  return out;
}

// The Japanese code sets go through the program's own converters, which keep "~", "\" and
// the NEC special characters as the files were written.
std::optional<std::string> ToUtf8(std::string_view bytes, std::string_view label) {
  std::string name(label);
  name.erase(std::remove_if(name.begin(), name.end(),
                            [](unsigned char c) { return std::isspace(c) || c == '"'; }),
             name.end());
  if (name.empty()) return std::nullopt;
  switch (const common::CodeSet set = common::CodeSetFromLabel(name)) {
    case common::CodeSet::kCp932:
    case common::CodeSet::kEucJp:
    case common::CodeSet::kIso2022Jp:
      return common::Cp932ToUtf8(common::ToCp932(bytes, set));
    default:
      break;
  }
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A declaration of UTF-16 or UTF-32 on bytes that are neither (they would have been told by
  // their zero bytes) is wrong: such bytes are read as UTF-8.
  if (lower.starts_with("utf-16") || lower.starts_with("utf-32") || lower.starts_with("ucs")) {
    name = "UTF-8";
  }
  return IcuToUtf8(bytes, name.c_str());
}

// The UTF-16 or UTF-32 form told by a byte-order mark or by the zero bytes of the first
// character (which is "<" or a blank in any feed), with the length of its mark.
struct WideForm {
  const char* label = nullptr;
  std::size_t mark = 0;
};

WideForm WideFormOf(std::string_view bytes) {
  const std::pair<std::string_view, const char*> marks[] = {
      {std::string_view("\x00\x00\xFE\xFF", 4), "UTF-32BE"},
      {std::string_view("\xFF\xFE\x00\x00", 4), "UTF-32LE"},
      {"\xFE\xFF", "UTF-16BE"},
      {"\xFF\xFE", "UTF-16LE"},
  };
  for (const auto& [mark, label] : marks) {
    if (StartsWith(bytes, mark)) return {label, mark.size()};
  }
  if (bytes.size() < 4) return {};
  const bool z0 = bytes[0] == '\0', z1 = bytes[1] == '\0', z2 = bytes[2] == '\0',
             z3 = bytes[3] == '\0';
  if (z0 && z1 && z2 && !z3) return {"UTF-32BE", 0};
  if (!z0 && z1 && z2 && z3) return {"UTF-32LE", 0};
  if (z0 && !z1) return {"UTF-16BE", 0};
  if (!z0 && z1) return {"UTF-16LE", 0};
  return {};
}

bool IsUtf8(std::string_view bytes) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open("UTF-8", &status);
  if (U_FAILURE(status)) return false;
  ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  const char* source = bytes.data();
  const char* const end = source + bytes.size();
  UChar buffer[1024];
  bool valid = U_SUCCESS(status);
  while (valid && source < end) {
    UChar* target = buffer;
    status = U_ZERO_ERROR;
    ucnv_toUnicode(converter, &target, buffer + std::size(buffer), &source, end, nullptr, true,
                   &status);
    valid = U_SUCCESS(status) || status == U_BUFFER_OVERFLOW_ERROR;
  }
  ucnv_close(converter);
  return valid;
}

}  // namespace

std::string_view DeclaredEncoding(std::string_view bytes) {
  if (!bytes.starts_with("<?xml")) return {};
  std::string_view declaration = bytes.substr(0, std::min<std::size_t>(bytes.size(), 1024));
  declaration = declaration.substr(0, declaration.find("?>"));
  std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  at += 8;
  auto skip_blanks = [&] {
    while (at < declaration.size() && std::isspace(static_cast<unsigned char>(declaration[at]))) {
      ++at;
    }
  };
  skip_blanks();
  if (at >= declaration.size() || declaration[at] != '=') return {};
  ++at;
  skip_blanks();
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return {};
  std::size_t close = declaration.find(declaration[at], at + 1);
  if (close == std::string_view::npos) return {};
  return declaration.substr(at + 1, close - at - 1);
}

std::string FeedToUtf8(std::string_view bytes, std::string_view http_charset) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    return IcuToUtf8(bytes.substr(3), "UTF-8").value_or(std::string());
  }
  if (const WideForm wide = WideFormOf(bytes); wide.label != nullptr) {
    std::string utf8 = IcuToUtf8(bytes.substr(wide.mark), wide.label).value_or(std::string());
    if (StartsWith(utf8, "\xEF\xBB\xBF")) utf8.erase(0, 3);
    return utf8;
  }
  // Leading blanks before the declaration are a common fault; they do not hide it.
  std::string_view from_declaration = bytes;
  while (!from_declaration.empty() &&
         std::isspace(static_cast<unsigned char>(from_declaration.front()))) {
    from_declaration.remove_prefix(1);
  }
  for (std::string_view label : {DeclaredEncoding(from_declaration), http_charset}) {
    if (std::optional<std::string> utf8 = ToUtf8(bytes, label)) return *utf8;
  }
  if (IsUtf8(bytes)) return std::string(bytes);
  const common::CodeSet detected = common::DetectCodeSet(bytes);
  return common::Cp932ToUtf8(common::ToCp932(
      bytes, detected == common::CodeSet::kUnknown ? common::CodeSet::kCp932 : detected));
}

}  // namespace platform::xml_detail
