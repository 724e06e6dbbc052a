/*
 * Converts Japanese text between CP932 and other encodings, and works out which encoding a byte
 * text is in. Conversions go through UTF-16: text bound for CP932 is folded to the code points
 * CP932 holds, and what is still missing is written as character references, which Cp932ToUtf8
 * turns back into characters. One code point set, built on first use and then shared, decides
 * which references are turned back. Detection goes from the surest evidence to the weakest: byte
 * order mark, labels, strict byte checks, then scores. Converters are opened for each call and
 * never shared.
 */
#include "common/codeset.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ucsdet.h>
#include <unicode/uset.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/cp932_text.h"

namespace common {
namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// ICU converters are not thread-safe, so each call opens its own (ICU caches the tables, so an
// open costs little).
Converter Open(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  Converter conv(ucnv_open(name, &status));
  if (U_FAILURE(status)) return nullptr;
  // Allows one-way mappings when converting from Unicode; OpenEscapingCp932 switches them off
  // again.
  ucnv_setFallback(conv.get(), true);
  return conv;
}

// The CP932 converter for text going into CP932: a character CP932 cannot hold is written as
// its numeric character reference ("&#x1F600;", upper-case hex digits) instead of a "?", so
// that it can be read back. Fallbacks are off: they would turn characters into look-alikes
// ("¥" into "\\") and lose them; the few foldings users expect are done before.
Converter OpenEscapingCp932() {
  Converter conv = Open("windows-31j");
  if (!conv) return nullptr;
  ucnv_setFallback(conv.get(), false);
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_ESCAPE, UCNV_ESCAPE_XML_HEX, nullptr,
                        nullptr, &status);
  // Without the callback, missing characters would be replaced and lost, so a failure gives null,
  // which FromUnicode answers with an empty text.
  return U_SUCCESS(status) ? std::move(conv) : nullptr;
}

// Malformed bytes do not make this fail: ICU's default callback puts a substitution character in
// their place. An empty result means empty input, no converter or a failed conversion.
std::u16string ToUnicode(std::string_view bytes, const char* from) {
  Converter conv = Open(from);
  if (!conv || bytes.empty()) return {};
  std::u16string out(bytes.size() * 2 + 16, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_toUChars(conv.get(), out.data(), static_cast<int32_t>(out.size()), bytes.data(),
                            static_cast<int32_t>(bytes.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    // On overflow ICU returns the full length needed, so a second pass with that size is enough.
    // The status must be reset first, because ICU calls do nothing when handed a failing one.
    out.resize(n);
    status = U_ZERO_ERROR;
    n = ucnv_toUChars(conv.get(), out.data(), n, bytes.data(), static_cast<int32_t>(bytes.size()),
                      &status);
  }
  // A buffer filled exactly, with no room for a terminator, only sets a warning, which U_FAILURE
  // does not count as an error.
  if (U_FAILURE(status)) return {};
  out.resize(n);
  return out;
}

// Takes over the converter and closes it on return.
std::string FromUnicode(std::u16string_view text, Converter conv) {
  if (!conv || text.empty()) return {};
  // Enough for plain characters, but references can be longer: ten Thai letters U+0E01 become ten
  // times "&#xE01;", 70 bytes against a buffer of 56, and the second pass runs.
  std::string out(text.size() * 4 + 16, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_fromUChars(conv.get(), out.data(), static_cast<int32_t>(out.size()),
                              reinterpret_cast<const UChar*>(text.data()),
                              static_cast<int32_t>(text.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    out.resize(n);
    status = U_ZERO_ERROR;
    n = ucnv_fromUChars(conv.get(), out.data(), n, reinterpret_cast<const UChar*>(text.data()),
                        static_cast<int32_t>(text.size()), &status);
  }
  if (U_FAILURE(status)) return {};
  out.resize(n);
  return out;
}

// Characters that the JIS-based tables map differently from CP932: turned into the code
// points CP932 holds, so that a wave dash or minus from EUC-JP, ISO-2022-JP or a UTF-8 page
// survives as the CP932 character users see.
void FoldToCp932CodePoints(std::u16string& text) {
  for (char16_t& c : text) {
    switch (c) {
      case 0x301C:
        c = 0xFF5E;
        break;  // wave dash
      case 0x2212:
        c = 0xFF0D;
        break;  // minus sign
      case 0x2016:
        c = 0x2225;
        break;  // double vertical line
      case 0x2014:
        c = 0x2015;
        break;  // em dash
      case 0x00A2:
        c = 0xFFE0;
        break;  // cent sign
      case 0x00A3:
        c = 0xFFE1;
        break;  // pound sign
      case 0x00AC:
        c = 0xFFE2;
        break;  // not sign
      case 0x00A6:
        c = 0xFFE4;
        break;  // broken bar
      default:
        break;
    }
  }
}

std::string UnicodeToCp932(std::u16string text) {
  // Has to precede the conversion: with fallbacks off, an unfolded wave dash would come out as
  // "&#x301C;".
  FoldToCp932CodePoints(text);
  return FromUnicode(text, OpenEscapingCp932());
}

// The code points CP932 holds: its round-trip set and the characters folded into it above.
// Built once, frozen, then read from any thread.
const USet* Cp932CodePoints() {
  // Initialising a function-local static is thread-safe, so simultaneous first calls still build
  // one set. It is kept until the program ends.
  static const USet* const set = [] {
    UErrorCode status = U_ZERO_ERROR;
    USet* s = uset_openEmpty();
    Converter conv = Open("windows-31j");
    if (conv) ucnv_getUnicodeSet(conv.get(), s, UCNV_ROUNDTRIP_SET, &status);
    // These never reach CP932 as references, because folding replaces them first. Counting them as
    // held keeps a reference to one of them in the text as literal text.
    for (UChar32 folded : {0x301C, 0x2212, 0x2016, 0x2014, 0x00A2, 0x00A3, 0x00AC, 0x00A6}) {
      uset_add(s, folded);
    }
    uset_freeze(s);
    return s;
  }();
  return set;
}

// True when `code_point` goes into CP932 as its character reference: a Unicode scalar value
// that CP932 does not hold. Only such references are read back into their character, so a
// reference the text holds literally ("&#x41;", "&#12354;") stays as it is, and reading back
// never makes an ASCII or control character.
bool IsEscapedCodePoint(std::uint32_t code_point) {
  if (code_point < 0x80 || code_point > 0x10FFFF) return false;
  if (code_point >= 0xD800 && code_point <= 0xDFFF) return false;
  return !uset_contains(Cp932CodePoints(), static_cast<UChar32>(code_point));
}

// Parses a numeric character reference ("&#x1F600;", "&#128512;") at `at`; its code point and
// length, or nullopt when the text there is not one.
template <typename Char>
std::optional<std::pair<std::uint32_t, std::size_t>> ReferenceAt(std::basic_string_view<Char> text,
                                                                 std::size_t at) {
  // The caller has already found "&#" at `at`; it is not checked again here.
  std::size_t i = at + 2;
  const bool hex = i < text.size() && (text[i] == Char('x') || text[i] == Char('X'));
  if (hex) ++i;
  const std::size_t digits_from = i;
  std::uint32_t value = 0;
  // Eight digits at most keep the value within 32 bits, even for FFFFFFFF. A ninth digit ends the
  // loop and then fails the semicolon test.
  for (; i < text.size() && i - digits_from < 8; ++i) {
    // A negative char becomes a huge value here, so bytes from 0x80 up never pass as digits.
    const auto c = static_cast<char32_t>(text[i]);
    int digit = -1;
    if (c >= U'0' && c <= U'9') digit = static_cast<int>(c - U'0');
    if (hex && c >= U'a' && c <= U'f') digit = static_cast<int>(c - U'a') + 10;
    if (hex && c >= U'A' && c <= U'F') digit = static_cast<int>(c - U'A') + 10;
    if (digit < 0) break;
    value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
  }
  if (i == digits_from || i >= text.size() || text[i] != Char(';')) return std::nullopt;
  // The length covers everything from "&" to ";": for "&#x1F600;" at 0 the semicolon is at 8,
  // which gives 9.
  return std::make_pair(value, i + 1 - at);
}

// Reads the character references the CP932 side wrote back into their characters.
std::u16string ReadBackReferences(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t at = text.find(u"&#", i);
    if (at == std::u16string_view::npos) break;
    out.append(text.substr(i, at - i));
    const auto reference = ReferenceAt<char16_t>(text, at);
    if (reference && IsEscapedCodePoint(reference->first)) {
      const std::uint32_t cp = reference->first;
      // Characters beyond U+FFFF take two UTF-16 units: U+1F600 becomes D83D DE00.
      if (cp > 0xFFFF) {
        out.push_back(U16_LEAD(cp));
        out.push_back(U16_TRAIL(cp));
      } else {
        out.push_back(static_cast<char16_t>(cp));
      }
      i = at + reference->second;
    } else {
      // Only these two characters are passed over, so a real reference directly after them is
      // still found, as in "&#&#x1F600;".
      out.append(u"&#");
      i = at + 2;
    }
  }
  out.append(text.substr(i));
  return out;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: std::tolower is undefined for negative values other than EOF, which bytes
  // from 0x80 up would be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Checks every sequence for length, continuation bytes and range. `has_multibyte` separates real
// UTF-8 from plain ASCII, which is valid too but proves nothing; it is of use only when the result
// is true.
bool IsStrictUtf8(std::string_view s, bool* has_multibyte) {
  *has_multibyte = false;
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    // C0 and C1 could only begin overlong forms, and F5 and above would exceed U+10FFFF, so they
    // get length 0 and fail.
    int len = (c >= 0xC2 && c <= 0xDF)   ? 2
              : (c >= 0xE0 && c <= 0xEF) ? 3
              : (c >= 0xF0 && c <= 0xF4) ? 4
                                         : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (int k = 1; k < len; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    unsigned char c1 = s[i + 1];
    // The second byte has a narrower range after these lead bytes: E0 and F0 would otherwise allow
    // overlong forms, ED surrogates (ED A0 80 is U+D800), and F4 values above U+10FFFF.
    if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) ||
        (c == 0xF4 && c1 > 0x8F)) {
      return false;
    }
    *has_multibyte = true;
    i += len;
  }
  return true;
}

// The gap from A0 to DF is left out because A1 to DF are half-width kana, complete in one byte.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool IsStrictCp932(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char c = s[i];
    if (c < 0x80 || (c >= 0xA1 && c <= 0xDF)) continue;
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      if (i + 1 >= s.size()) return false;
      // The trail byte is consumed here, so it is not judged as a character of its own. It may lie
      // in the ASCII range, as in 95 5C.
      unsigned char t = s[++i];
      if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
      continue;
    }
    return false;
  }
  return true;
}

bool IsStrictEucJp(std::string_view s) {
  auto in_range = [](unsigned char b) { return b >= 0xA1 && b <= 0xFE; };
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char c = s[i];
    if (c < 0x80) continue;
    // 8E introduces one half-width kana byte and 8F a two-byte character of the supplementary set,
    // three bytes in all.
    if (c == 0x8E) {
      if (i + 1 >= s.size()) return false;
      unsigned char k = s[++i];
      if (k < 0xA1 || k > 0xDF) return false;
    } else if (c == 0x8F) {
      if (i + 2 >= s.size() || !in_range(s[i + 1]) || !in_range(s[i + 2])) return false;
      i += 2;
    } else if (in_range(c)) {
      // The increment runs only after the bounds test has passed, and it also moves the loop past
      // the second byte.
      if (i + 1 >= s.size() || !in_range(s[++i])) return false;
    } else {
      return false;
    }
  }
  return true;
}

bool HasIso2022Escape(std::string_view s) {
  static constexpr std::string_view kEscapes[] = {"\x1b$B", "\x1b$@", "\x1b(J", "\x1b(I",
                                                  "\x1b$(D"};
  return std::any_of(std::begin(kEscapes), std::end(kEscapes),
                     [&](std::string_view e) { return s.find(e) != std::string_view::npos; });
}

// How much a byte text looks like ordinary Japanese when read in each code set: kana and
// first-level kanji score highest, symbols and second-level kanji less, half-width kana and
// extension rows nothing. Both readings are already known to be valid.
int EucJpScore(std::string_view s) {
  // The bytes A4 A2 are one hiragana here and score 2, while Cp932Score sees two half-width kana
  // in them and gives 0.
  int score = 0;
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    unsigned char c = s[i];
    if (c < 0x80) continue;
    if (c == 0x8F) {
      // With the loop's own increment this passes all three bytes.
      i += 2;
      continue;
    }
    if (c == 0xA4 || c == 0xA5 || (c >= 0xB0 && c <= 0xCF))
      score += 2;
    else if (c == 0xA1 || (c >= 0xD0 && c <= 0xF4))
      score += 1;
    // Skips the second byte, also for an 8E pair, which scores nothing.
    ++i;
  }
  return score;
}

int Cp932Score(std::string_view s) {
  int score = 0;
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    unsigned char c = s[i];
    // ASCII and half-width kana are single bytes, so the scan moves on by one without scoring.
    if (!IsLeadByte(c)) continue;
    if (c == 0x82 || c == 0x83 || (c >= 0x88 && c <= 0x98))
      score += 2;
    else if (c == 0x81 || (c >= 0x99 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEA))
      score += 1;
    ++i;
  }
  return score;
}

// Asks ICU's detector, which lists its matches from the most to the least confident, and takes the
// first that is CP932 or EUC-JP. CP932 is the answer when neither is listed or the detector fails.
CodeSet BreakTie(std::string_view bytes) {
  UErrorCode status = U_ZERO_ERROR;
  UCharsetDetector* det = ucsdet_open(&status);
  if (U_FAILURE(status)) return CodeSet::kCp932;
  ucsdet_setText(det, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  int32_t found = 0;
  const UCharsetMatch** matches = ucsdet_detectAll(det, &found, &status);
  CodeSet result = CodeSet::kCp932;
  for (int32_t k = 0; U_SUCCESS(status) && k < found; ++k) {
    CodeSet cs = CodeSetFromLabel(ucsdet_getName(matches[k], &status));
    if (cs == CodeSet::kCp932 || cs == CodeSet::kEucJp) {
      result = cs;
      break;
    }
  }
  // The matches belong to the detector, so it is closed only after the loop is done with them.
  ucsdet_close(det);
  return result;
}

}  // namespace

std::size_t EscapedCharacterLength(std::string_view text, std::size_t at) {
  // The shortest reference, "&#1;", has four characters, so fewer than four left cannot hold one.
  if (at + 3 >= text.size() || text[at] != '&' || text[at + 1] != '#') return 0;
  const auto reference = ReferenceAt<char>(text, at);
  // Gives 9 for "&#x1F600;" but 0 for "&#x41;", which is ordinary text because CP932 holds that
  // letter.
  return reference && IsEscapedCodePoint(reference->first) ? reference->second : 0;
}

std::string Cp932ToUtf8(std::string_view cp932) {
  std::u16string u = ToUnicode(cp932, "windows-31j");
  // Searching the raw bytes is enough: CP932 trail bytes start at 0x40, so "&" and "#" are never
  // half of a double-byte character.
  if (cp932.find("&#") != std::string_view::npos) u = ReadBackReferences(u);
  return FromUnicode(u, Open("UTF-8"));
}

std::string Utf8ToCp932(std::string_view utf8) { return UnicodeToCp932(ToUnicode(utf8, "UTF-8")); }

std::string EucJpToCp932(std::string_view euc) {
  return UnicodeToCp932(ToUnicode(euc, "ibm-33722_P12A_P12A-2009_U2"));
}

std::string Iso2022JpToCp932(std::string_view jis) {
  return UnicodeToCp932(ToUnicode(jis, "ISO-2022-JP"));
}

std::string ToCp932(std::string_view bytes, CodeSet from) {
  switch (from) {
    case CodeSet::kUtf8:
      // The mark only announces the encoding and is not part of the text.
      if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
      return Utf8ToCp932(bytes);
    case CodeSet::kEucJp:
      return EucJpToCp932(bytes);
    case CodeSet::kIso2022Jp:
      return Iso2022JpToCp932(bytes);
    case CodeSet::kCp932:
    // An unknown code set is treated as CP932, so the bytes pass unchanged.
    case CodeSet::kUnknown:
      break;
  }
  return std::string(bytes);
}

// Converts only what is recognisably UTF-8, by its mark or by at least one valid multibyte
// sequence. Everything else, plain ASCII included, is returned as it came.
std::string TextFileToCp932(std::string_view bytes) {
  bool multibyte = false;
  if (StartsWith(bytes, "\xEF\xBB\xBF") || (IsStrictUtf8(bytes, &multibyte) && multibyte)) {
    return ToCp932(bytes, CodeSet::kUtf8);
  }
  return std::string(bytes);
}

CodeSet CodeSetFromLabel(std::string_view label) {
  std::string l = Lower(label);
  // Labels may arrive quoted or padded: `"Shift_JIS"` is compared as shift_jis.
  std::erase_if(l, [](char c) { return c == ' ' || c == '"' || c == '\''; });
  if (l == "utf-8" || l == "utf8") return CodeSet::kUtf8;
  if (l == "shift_jis" || l == "shift-jis" || l == "sjis" || l == "x-sjis" || l == "ms_kanji" ||
      l == "windows-31j" || l == "cp932" || l == "ms932" || l == "csshiftjis" ||
      l == "x-ms-cp932") {
    return CodeSet::kCp932;
  }
  if (l == "euc-jp" || l == "x-euc-jp" || l == "eucjp" || l == "euc_jp" || l == "x-eucjp" ||
      l == "euc-jp-ms" || l == "cseucpkdfmtjapanese") {
    return CodeSet::kEucJp;
  }
  if (l == "iso-2022-jp" || l == "csiso2022jp" || l == "jis") return CodeSet::kIso2022Jp;
  return CodeSet::kUnknown;
}

std::string CharsetDeclaredInside(std::string_view bytes) {
  // Only the first 4096 bytes are searched. They are put in lower case, so the name returned is in
  // lower case as well.
  std::string head = Lower(bytes.substr(0, 4096));
  // "charset=" is tried first wherever it stands, and "encoding=" only when that gave no name. An
  // XML declaration with encoding="EUC-JP" gives euc-jp.
  for (std::string_view marker : {std::string_view("charset="), std::string_view("encoding=")}) {
    std::size_t at = head.find(marker);
    if (at == std::string::npos) continue;
    std::size_t i = at + marker.size();
    while (i < head.size() && (head[i] == '"' || head[i] == '\'' || head[i] == ' ')) ++i;
    std::size_t end = i;
    while (end < head.size() && (std::isalnum(static_cast<unsigned char>(head[end])) ||
                                 head[end] == '-' || head[end] == '_')) {
      ++end;
    }
    if (end > i) return head.substr(i, end - i);
  }
  return {};
}

std::string ContentTypeCharset(std::string_view content_type) {
  const std::size_t at = FindNoCase(content_type, "charset=");
  if (at == std::string_view::npos) return {};
  std::string_view value = content_type.substr(at + 8);
  // Cuts off later parameters; without a semicolon, find gives npos and the whole rest stays.
  // `text/html; charset="UTF-8"; a=b` gives UTF-8, its letter case kept.
  value = value.substr(0, value.find(';'));
  std::string charset;
  for (char c : value) {
    if (c != '"' && c != '\'' && c != ' ' && c != '\t') charset += c;
  }
  return charset;
}

bool IsWellFormedIn(std::string_view bytes, CodeSet set) {
  bool multibyte = false;
  switch (set) {
    case CodeSet::kUtf8:
      return IsStrictUtf8(bytes, &multibyte);
    case CodeSet::kCp932:
      return IsStrictCp932(bytes);
    case CodeSet::kEucJp:
      return IsStrictEucJp(bytes);
    case CodeSet::kIso2022Jp:
      // Checks only that the bytes are 7-bit, not that the escape sequences are in order.
      return std::all_of(bytes.begin(), bytes.end(),
                         [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    case CodeSet::kUnknown:
      break;
  }
  return false;
}

// CodeSetFromLabel reads each of these labels back as the same code set; an unknown set has an
// empty label.
std::string_view CodeSetLabel(CodeSet set) {
  switch (set) {
    case CodeSet::kUtf8:
      return "UTF-8";
    case CodeSet::kCp932:
      return "Shift_JIS";
    case CodeSet::kEucJp:
      return "EUC-JP";
    case CodeSet::kIso2022Jp:
      return "ISO-2022-JP";
    case CodeSet::kUnknown:
      break;
  }
  return {};
}

CodeSet DetectCodeSet(std::string_view bytes, std::string_view declared) {
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return CodeSet::kUtf8;
  // A recognised label settles the matter without a look at whether the bytes fit it. An
  // unrecognised one falls through to the next source.
  if (CodeSet cs = CodeSetFromLabel(declared); cs != CodeSet::kUnknown) return cs;
  if (CodeSet cs = CodeSetFromLabel(CharsetDeclaredInside(bytes)); cs != CodeSet::kUnknown)
    return cs;
  bool multibyte = false;
  const bool utf8 = IsStrictUtf8(bytes, &multibyte);
  // Valid multibyte UTF-8 rarely arises by chance in the other encodings, so it is tested before
  // them.
  if (utf8 && multibyte) return CodeSet::kUtf8;
  // ISO-2022-JP consists of 7-bit bytes and so also passes as ASCII; its escapes must be looked
  // for before the ASCII case below.
  if (HasIso2022Escape(bytes)) return CodeSet::kIso2022Jp;
  if (utf8) return CodeSet::kCp932;  // plain ASCII reads the same in every code set
  bool sjis = IsStrictCp932(bytes);
  bool euc = IsStrictEucJp(bytes);
  if (sjis && !euc) return CodeSet::kCp932;
  if (euc && !sjis) return CodeSet::kEucJp;
  // Reached when both readings are valid or neither is. A4 A2 passes both checks and scores 2
  // against 0, so it is taken as EUC-JP.
  const int euc_score = EucJpScore(bytes);
  const int sjis_score = Cp932Score(bytes);
  if (euc_score != sjis_score) return euc_score > sjis_score ? CodeSet::kEucJp : CodeSet::kCp932;
  return BreakTie(bytes);
}

}  // namespace common
