/*
 * Names a Japanese code set for page bytes that come without a declaration. Tests on the
 * Content-Type and on the bytes themselves run before detection, and the first that rules the page
 * out ends in an empty string. A label is returned only when the detected set also passes the
 * well-formedness check.
 */
#include "common/undeclared_code_set.h"

#include <algorithm>

#include "common/codeset.h"
#include "common/cp932_text.h"

namespace common {

namespace {

bool IsPageMediaType(std::string_view content_type) {
  const std::string type = LowerCase(Trim(content_type.substr(0, content_type.find(';'))));
  return type == "text/html" || type == "text/plain" || type == "text/xml" ||
         type == "application/xml" ||
         (type.ends_with("+xml") && type.find('/') != std::string::npos);
}

// Whether a parameter of the Content-Type names a charset.
bool DeclaresCharset(std::string_view content_type) {
  for (std::size_t at = content_type.find(';'); at != std::string_view::npos;
       at = content_type.find(';', at + 1)) {
    // This view runs to the end of the text, not to the next ";". In "text/html; a; charset=x" the
    // first pass compares "a; charset" and fails; the second starts at the next ";" and matches.
    const std::string_view parameter = content_type.substr(at + 1);
    const std::size_t equals = parameter.find('=');
    if (equals == std::string_view::npos) continue;
    if (SameTextNoCase(Trim(parameter.substr(0, equals)), "charset")) return true;
  }
  return false;
}

// A byte-order mark, or the zero bytes of UTF-16 or UTF-32 text around its first character.
bool HasWideOrMarkedStart(std::string_view bytes) {
  for (std::string_view mark : {"\xEF\xBB\xBF", "\xFE\xFF", "\xFF\xFE"}) {
    if (bytes.starts_with(mark)) return true;
  }
  return bytes.substr(0, 4).find('\0') != std::string_view::npos;
}

}  // namespace

std::string UndeclaredCodeSet(std::string_view bytes, std::string_view content_type) {
  if (!IsPageMediaType(content_type) || DeclaresCharset(content_type)) return {};
  if (HasWideOrMarkedStart(bytes) || !CharsetDeclaredInside(bytes).empty()) return {};
  // ISO-2022-JP consists of 7-bit bytes switched by ESC (0x1B), so a text with an ESC must still
  // reach detection.
  if (std::all_of(bytes.begin(), bytes.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != 0x1B; })) {
    return {};  // ASCII reads the same in every code set
  }
  const CodeSet detected = DetectCodeSet(bytes);
  const bool japanese =
      detected == CodeSet::kCp932 || detected == CodeSet::kEucJp || detected == CodeSet::kIso2022Jp;
  if (!japanese || !IsWellFormedIn(bytes, detected)) return {};
  return std::string(CodeSetLabel(detected));
}

}  // namespace common
