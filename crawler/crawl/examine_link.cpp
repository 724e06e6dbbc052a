#include "crawler/crawl/examine_link.h"

#include <algorithm>
#include <array>

#include "common/codeset.h"
#include "common/cp932_text.h"
#include "common/url.h"
#include "common/wire_address.h"

namespace zarn {
namespace {

constexpr std::size_t kMaxRedirectTarget = 8000;
// "tp://" of "http://" starts at index 2 and of "ftp://" at index 1, and "tps://" of
// "https://" at index 2: an index of 3 or more means the address sits inside a relative link
// (a redirect script's argument).
constexpr std::size_t kLastAbsoluteSchemeIndex = 2;
constexpr std::size_t kNone = std::string::npos;

// Byte classes for the passes over a value, one table lookup per byte: this runs for every
// value of every page.
enum ByteClass : unsigned char {
  kPlain = 0,
  kLead,    // a CP932 lead byte: its trail byte starts nothing
  kM,       // may start "mailto"
  kEquals,  // may start "=http"
  kT,       // may start "tp://" or "tps://"
  kQuote,
  kDebris,   // blank, ";", "(", ")"
  kW,        // may start "window.open"
  kControl,  // a control character (tab, line break, NUL…): removed wherever it stands
};

constexpr std::array<ByteClass, 256> MakeClasses() {
  std::array<ByteClass, 256> t{};
  for (int c = 0x81; c <= 0x9F; ++c) t[c] = kLead;
  for (int c = 0xE0; c <= 0xFC; ++c) t[c] = kLead;
  t['m'] = t['M'] = kM;
  t['='] = kEquals;
  t['t'] = t['T'] = kT;
  t['"'] = t['\''] = kQuote;
  t[' '] = t[';'] = t['('] = t[')'] = kDebris;
  t['w'] = t['W'] = kW;
  for (int c = 0; c < 0x20; ++c) t[c] = kControl;
  t[0x7f] = kControl;
  return t;
}
constexpr std::array<ByteClass, 256> kClasses = MakeClasses();

inline ByteClass ClassOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }
inline char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// True when the text at `at` reads `lower_needle` (ASCII) with letter case ignored. Called at
// character starts only; a lead byte never equals an ASCII needle byte, so a match consists of
// single-byte characters.
inline bool MatchesAt(std::string_view text, std::size_t at, std::string_view lower_needle) {
  if (text.size() - at < lower_needle.size()) return false;
  for (std::size_t k = 0; k < lower_needle.size(); ++k) {
    if (Fold(text[at + k]) != lower_needle[k]) return false;
  }
  return true;
}

// Equality with single-byte letters folded; the two bytes of a double-byte character compare
// exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ClassOf(a[i]) == kLead && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (Fold(a[i]) != Fold(b[i])) {
      return false;
    }
  }
  return true;
}

// The value without its double and single quotes: a view of it when quotes stand only at its
// ends (the usual case), else a copy in `storage`.
std::string_view Unquoted(std::string_view value, std::string& storage) {
  std::size_t b = 0;
  std::size_t e = value.size();
  while (b < e && ClassOf(value[b]) == kQuote) ++b;
  while (e > b && ClassOf(value[e - 1]) == kQuote) --e;
  std::string_view inner = value.substr(b, e - b);
  if (inner.find('"') == kNone && inner.find('\'') == kNone) return inner;
  storage.assign(inner);
  std::erase_if(storage, [](char c) { return ClassOf(c) == kQuote; });
  return storage;
}

// Where the markers the sorting depends on first occur in a value (quotes removed), letter
// case ignored, never starting at a trail byte.
struct ValueMarks {
  bool mail = false;
  std::size_t redirect = kNone;  // "=http"
  std::size_t scheme = kNone;    // "tp://", or "tps://" of https
  bool debris = false;           // a blank, ";", "(", ")" or a "w" that may start "window.open"
};

ValueMarks MarkValue(std::string_view value) {
  ValueMarks marks;
  for (std::size_t i = 0; i < value.size(); ++i) {
    switch (ClassOf(value[i])) {
      case kLead:
        // Its trail byte starts no marker; a blank or a control character there (broken
        // text: neither is a trail byte) is still removed.
        if (i + 1 < value.size() &&
            (ClassOf(value[i + 1]) == kDebris || ClassOf(value[i + 1]) == kControl)) {
          marks.debris = true;
        }
        ++i;
        break;
      case kM:
        if (MatchesAt(value, i, "mailto")) {
          marks.mail = true;
          return marks;
        }
        break;
      case kEquals:
        if (marks.redirect == kNone && MatchesAt(value, i, "=http")) marks.redirect = i;
        break;
      case kT:
        if (marks.scheme == kNone &&
            (MatchesAt(value, i, "tp://") || MatchesAt(value, i, "tps://"))) {
          marks.scheme = i;
        }
        break;
      case kDebris:
      case kW:
      case kControl:
        marks.debris = true;
        break;
      default:
        break;
    }
  }
  return marks;
}

// The link without blanks and control characters (a NUL would cut the address a client
// fetches), without its first ";", first "(" and first ")" (script debris around addresses in
// event handlers) and without "window.open". The reference standing for a character beyond
// CP932 stays whole: its ";" is no debris.
std::string WithoutDebris(std::string_view link) {
  std::string out(link.size(), '\0');
  std::size_t n = 0;
  bool semicolon = false, open = false, close = false, w = false;
  for (std::size_t i = 0; i < link.size(); ++i) {
    const char c = link[i];
    if (const std::size_t reference = common::EscapedCharacterLength(link, i); reference > 0) {
      for (std::size_t k = 0; k < reference; ++k) out[n++] = link[i + k];
      i += reference - 1;
      continue;
    }
    const ByteClass k = ClassOf(c);
    if (k == kControl) continue;
    if (k == kDebris) {
      if (c == ' ') continue;
      if (c == ';' && !semicolon) {
        semicolon = true;
        continue;
      }
      if (c == '(' && !open) {
        open = true;
        continue;
      }
      if (c == ')' && !close) {
        close = true;
        continue;
      }
    }
    w |= k == kW;
    out[n++] = c;
  }
  out.resize(n);
  if (w && common::FindNoCase(out, "window.open") != kNone) {
    out = common::ReplaceAllNoCase(out, "window.open", "");
  }
  return out;
}

// Replaces every exact match, never starting at a trail byte.
void ReplaceAllExact(std::string& text, std::string_view from, std::string_view to) {
  if (text.find(from.front()) == kNone) return;
  std::size_t at = common::FindSjis(text, from);
  if (at == kNone) return;
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (; at != kNone; at = common::FindSjis(text, from, pos)) {
    out.append(text, pos, at - pos).append(to);
    pos = at + from.size();
  }
  out.append(text, pos);
  text = std::move(out);
}

bool IsPageType(std::string_view type) {
  for (std::string_view page : {"html", "htm", "php", "jsp"}) {
    if (EqualNoCase(type, page)) return true;
  }
  return false;
}

}  // namespace

ExtensionSet::ExtensionSet(const std::vector<std::string>& extensions) {
  for (const std::string& e : extensions) {
    if (!e.empty()) lower_.push_back(common::LowerCase(e));
  }
}

bool ExtensionSet::Contains(std::string_view type) const {
  if (type.empty()) return false;
  return std::any_of(lower_.begin(), lower_.end(),
                     [type](const std::string& item) { return EqualNoCase(item, type); });
}

LinkVerdict ExamineLink(std::string_view value, std::string_view page_url,
                        const ExtensionSet& extensions, common::CodeSet page_code_set) {
  std::string storage;
  const std::string_view unquoted = Unquoted(value, storage);
  const ValueMarks marks = MarkValue(unquoted);
  if (marks.mail) return {};

  std::string_view target = unquoted;
  if (marks.redirect != kNone) target = target.substr(marks.redirect + 1, kMaxRedirectTarget);
  LinkVerdict verdict;
  std::string& link = verdict.link;
  // Most links carry no debris and are used as they stand, without a copy of their own.
  std::string cleaned_storage;
  if (marks.debris) cleaned_storage = WithoutDebris(target);
  const std::string_view cleaned = marks.debris ? std::string_view(cleaned_storage) : target;
  if (cleaned.empty()) return {};

  if (marks.scheme != kNone) {
    if (marks.scheme > kLastAbsoluteSchemeIndex) return {};
    link.assign(cleaned);
    ReplaceAllExact(link, common::kRedirectServicePrefix, "");
  } else {
    verdict.relative = true;
    link = common::UrlJoin(page_url, cleaned);
  }
  // From here on as it is requested: a character beyond ASCII would otherwise hide the name
  // behind the "#" of its reference.
  link = common::WireWebAddress(link, page_code_set);

  // The type is compared without regard to case, so the name need not be lower-cased.
  const std::string_view name = common::UrlDocumentName(link);
  const std::size_t dot = name.rfind('.');
  const std::string_view type = dot == kNone ? std::string_view() : name.substr(dot + 1);
  verdict.overdrive_page = (name.empty() || IsPageType(type)) && link.find('#') == kNone;
  verdict.file = !name.empty() && extensions.Contains(type);
  if (verdict.Dropped()) return {};
  ReplaceAllExact(link, "%3F", "?");
  return verdict;
}

}  // namespace zarn
