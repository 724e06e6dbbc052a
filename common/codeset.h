#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

enum class CodeSet { kUnknown, kUtf8, kCp932, kEucJp, kIso2022Jp };

// Conversions between the internal CP932 text and the code sets met at the edges. All are
// pure and thread-safe. Nothing is lost: a character CP932 cannot hold goes into CP932 as its
// numeric character reference ("&#x1F600;"), and Cp932ToUtf8 reads such a reference back into
// its character (only references to characters CP932 cannot hold, so a literal "&#x41;" stays
// as it is). U+301C and U+2212 map to the CP932 wave dash and full-width minus.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);
std::string EucJpToCp932(std::string_view euc);
std::string Iso2022JpToCp932(std::string_view jis);
// The length of the character reference at `at` when it stands for a character CP932 cannot
// hold (what the conversions above write for it), else 0. Text rules that count or cut whole
// characters treat such a reference as one character.
std::size_t EscapedCharacterLength(std::string_view text, std::size_t at);

// Converts bytes of the given code set to CP932 (kUnknown and kCp932 pass through).
std::string ToCp932(std::string_view bytes, CodeSet from);

// The internal form of a text file a user may have written in either code set: a file with a
// UTF-8 byte-order mark, or valid UTF-8 holding a character beyond ASCII, is read as UTF-8 (the
// mark dropped); any other as CP932, unchanged.
std::string TextFileToCp932(std::string_view bytes);

// Maps a charset label ("Shift_JIS", "x-sjis", "EUC-JP", "utf-8", ...) to a code set.
CodeSet CodeSetFromLabel(std::string_view label);
// The label web pages and the web engine name a code set by ("UTF-8", "Shift_JIS", "EUC-JP",
// "ISO-2022-JP"); empty for kUnknown.
std::string_view CodeSetLabel(CodeSet set);

// The charset a page names inside its bytes (a meta tag's charset= or an XML declaration's
// encoding=, in the first few kilobytes), lower-cased; empty when it names none.
std::string CharsetDeclaredInside(std::string_view bytes);
// The charset a Content-Type value names ("text/xml; charset=windows-1252"), quotes and spaces
// left out; empty when none.
std::string ContentTypeCharset(std::string_view content_type);
// Whether `bytes` are well-formed text of `set` (kUnknown: never).
bool IsWellFormedIn(std::string_view bytes, CodeSet set);

// Detects the code set of a page in fixed steps: byte-order mark, the declared charset
// (`declared`, e.g. from an HTTP header; then a meta tag or XML declaration inside the bytes),
// strict UTF-8, ESC sequences of ISO-2022-JP, strict CP932 against EUC-JP decoding, and ICU's
// detector only to break a tie. Pure ASCII comes back as kCp932.
CodeSet DetectCodeSet(std::string_view bytes, std::string_view declared = {});

}  // namespace common
