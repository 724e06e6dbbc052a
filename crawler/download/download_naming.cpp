#include "crawler/download/download_naming.h"

#include "common/codeset.h"
#include "common/cp932_text.h"
#include "common/file_io.h"

namespace zarn {
namespace {

inline constexpr std::size_t kMaxSecondPartBytes = 100;

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

int HexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// A CP932 trail byte: what may follow a lead byte as the second byte of one character.
bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// The bytes of the unit of a name that starts at text[i] and is never cut: a percent escape,
// the reference of a character beyond CP932, a double-byte character, or one byte.
std::size_t UnitWidth(std::string_view text, std::size_t i) {
  if (text[i] == '%' && i + 2 < text.size() && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2])) {
    return 3;
  }
  if (const std::size_t reference = common::EscapedCharacterLength(text, i); reference > 0) {
    return reference;
  }
  const bool pair = common::IsSjisLeadByte(static_cast<unsigned char>(text[i])) &&
                    i + 1 < text.size() && IsTrailByte(static_cast<unsigned char>(text[i + 1]));
  return pair ? 2 : 1;
}

// The longest run of whole units from the start that fits in `max_bytes`.
std::string CutUnits(std::string_view text, std::size_t max_bytes) {
  std::size_t i = 0;
  while (i < text.size() && i + UnitWidth(text, i) <= max_bytes) i += UnitWidth(text, i);
  return std::string(text.substr(0, i));
}

void DropLastUnit(std::string& text) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < text.size(); i += UnitWidth(text, i)) last = i;
  text.resize(last);
}

// One path component: "/" and NUL become "_" and every other control character (a tab, a line
// break, ESC) is dropped. A lead byte pairs only with a real trail byte, so neither "/" nor a
// NUL nor a line break can hide behind one.
std::string OneComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (UnitWidth(text, i) == 2) {
      out += text[i];
      out += text[++i];
    } else if (c == '/' || c == '\0') {
      out += '_';
    } else if (c >= 0x20 && c != 0x7F) {
      out += text[i];
    }
  }
  return out;
}

// The limit counts UTF-8 bytes, which can outnumber the CP932 ones: a kanji of 2 bytes here
// usually takes 3 on disk.
std::size_t DiskBytes(const std::string& cp932) { return common::Cp932ToUtf8(cp932).size(); }

// Drops whole units from the end of `text` until `fits` holds or `text` is empty.
template <typename Fits>
void ShortenUntil(std::string& text, Fits fits) {
  while (!text.empty() && !fits()) DropLastUnit(text);
}

}  // namespace

std::string ReadableDocument(std::string_view document) {
  std::string out;
  out.reserve(document.size());
  std::size_t i = 0;
  while (i < document.size()) {
    std::string bytes;
    std::size_t end = i;
    while (end + 2 < document.size() && document[end] == '%' && IsHexDigit(document[end + 1]) &&
           IsHexDigit(document[end + 2])) {
      const int byte = HexValue(document[end + 1]) * 16 + HexValue(document[end + 2]);
      if (byte < 0x80) break;
      bytes += static_cast<char>(byte);
      end += 3;
    }
    if (bytes.empty()) {
      out += document[i++];
      continue;
    }
    const std::string cp932 = common::Utf8ToCp932(bytes);
    const bool valid = common::Cp932ToUtf8(cp932) == bytes;
    out += valid ? cp932 : std::string(document.substr(i, end - i));
    i = end;
  }
  return out;
}

std::string DownloadFileName(std::string_view explanation, std::string_view url_document,
                             std::int64_t size) {
  const std::string document = ReadableDocument(url_document);
  const auto dot = document.find('.');
  std::string first = document.substr(0, dot);
  std::string second =
      dot == std::string::npos
          ? std::string()
          : CutUnits(std::string_view(document).substr(dot + 1), kMaxSecondPartBytes);
  std::string lead = OneComponent(explanation);
  first = OneComponent(first);
  second = OneComponent(second);
  const std::string size_text = "_" + std::to_string(size) + ".";
  auto fits = [&] { return DiskBytes(lead + first + size_text + second) <= kMaxFileNameBytes; };
  ShortenUntil(lead, fits);
  ShortenUntil(first, fits);
  ShortenUntil(second, fits);
  return lead + first + size_text + second;
}

std::string TypeFolderText(std::string_view download_folder, std::string_view folder_keyword,
                           std::string_view extension) {
  return common::WithTrailingSeparator(download_folder) + std::string(folder_keyword) + "/" +
         common::LowerCase(extension);
}

std::string TargetPathText(std::string_view type_folder, std::string_view file_name) {
  return std::string(type_folder) + "/" + std::string(file_name);
}

bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const auto inner = std::filesystem::absolute(path).lexically_normal();
  auto outer = std::filesystem::absolute(folder).lexically_normal();
  if (!outer.has_filename()) outer = outer.parent_path();  // a trailing separator
  const auto relative = inner.lexically_relative(outer);
  if (relative.empty()) return false;
  // Seen from /dl, /dl/cat/a gives "cat" first, /dlx gives ".." and /dl itself gives ".", so the
  // folder doesn't count as inside itself.
  const auto first = *relative.begin();
  return first != ".." && first != ".";
}

bool ResolvesInsideFolder(std::string_view path, std::string_view folder) {
  if (path.empty() || folder.empty()) return false;
  std::error_code error;
  const auto inner = std::filesystem::weakly_canonical(
      std::filesystem::absolute(common::PathFromCp932(path)), error);
  // A path that can't be resolved counts as outside.
  if (error) return false;
  const auto outer = std::filesystem::weakly_canonical(
      std::filesystem::absolute(common::PathFromCp932(folder)), error);
  if (error) return false;
  return IsInsideFolder(inner, outer);
}

}  // namespace zarn
