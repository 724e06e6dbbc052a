#include "platform/core/feed_markup.h"

#include <libxml/HTMLparser.h>

#include <cctype>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform::xml_detail {
namespace {

constexpr int kDeepestEntity = 8;

bool StartsAt(std::string_view text, std::size_t at, std::string_view prefix) {
  return text.substr(at, prefix.size()) == prefix;
}

bool IsNameStart(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}
bool IsNameChar(unsigned char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// A control character XML 1.0 cannot hold, not even as a reference.
bool IsForbiddenControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

void AppendUtf8(std::uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Numeric references to 128–159 mean, in feeds as in web pages, the windows-1252 characters
// of those bytes; 0 where that code page has none.
std::uint32_t FromWindows1252(std::uint32_t cp) {
  static constexpr std::uint16_t kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  return cp >= 0x80 && cp <= 0x9F ? kHigh[cp - 0x80] : cp;
}

bool IsXmlChar(std::uint32_t cp) {
  if (cp < 0x20) return cp == '\t' || cp == '\n' || cp == '\r';
  if (cp >= 0xD800 && cp <= 0xDFFF) return false;
  return cp != 0xFFFE && cp != 0xFFFF && cp <= 0x10FFFF;
}

// Appends one character as text: the characters that mean markup as references.
void AppendCharAsText(std::uint32_t cp, std::string& out) {
  switch (cp) {
    case '&':
      out += "&#38;";
      return;
    case '<':
      out += "&#60;";
      return;
    case '>':
      out += "&#62;";
      return;
    case '"':
      out += "&#34;";
      return;
    case '\'':
      out += "&#39;";
      return;
    default:
      if (IsXmlChar(cp)) AppendUtf8(cp, out);
  }
}

// Appends text (UTF-8) as text.
void AppendAsText(std::string_view text, std::string& out) {
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) {
      AppendCharAsText(IsForbiddenControl(u) ? ' ' : u, out);
    } else {
      out += c;
    }
  }
}

// A reference at `at` ("&name;" or "&#…;"): its name (or "#…") and the length it takes.
struct Reference {
  std::string_view name;
  std::size_t length = 0;
};

std::optional<Reference> ReferenceAt(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  if (end < text.size() && text[end] == '#') {
    ++end;
    const bool hex = end < text.size() && (text[end] == 'x' || text[end] == 'X');
    if (hex) ++end;
    const std::size_t digits = end;
    while (end < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[end]))
                                     : std::isdigit(static_cast<unsigned char>(text[end])))) {
      ++end;
    }
    if (end == digits || end - digits > 8 || end >= text.size() || text[end] != ';') {
      return std::nullopt;
    }
  } else {
    if (end >= text.size() || !IsNameStart(static_cast<unsigned char>(text[end])) ||
        static_cast<unsigned char>(text[end]) >= 0x80) {
      return std::nullopt;
    }
    while (end < text.size() && IsNameChar(static_cast<unsigned char>(text[end])) &&
           static_cast<unsigned char>(text[end]) < 0x80) {
      ++end;
    }
    if (end >= text.size() || text[end] != ';') return std::nullopt;
  }
  return Reference{text.substr(at + 1, end - at - 1), end - at + 1};
}

// The code point of a numeric reference's name ("#233", "#xE9"), windows-1252 applied; 0 when
// it names no character XML can hold.
std::uint32_t NumericValue(std::string_view name) {
  const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
  std::uint32_t value = 0;
  for (char c : name.substr(hex ? 2 : 1)) {
    const int digit = std::isdigit(static_cast<unsigned char>(c))
                          ? c - '0'
                          : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
  }
  value = FromWindows1252(value);
  return IsXmlChar(value) ? value : 0;
}

std::uint32_t PredefinedValue(std::string_view name) {
  if (name == "amp") return '&';
  if (name == "lt") return '<';
  if (name == "gt") return '>';
  if (name == "quot") return '"';
  if (name == "apos") return '\'';
  return 0;
}

std::uint32_t HtmlValue(std::string_view name) {
  const std::string terminated(name);
  const htmlEntityDesc* entity =
      htmlEntityLookup(reinterpret_cast<const xmlChar*>(terminated.c_str()));
  return entity != nullptr ? entity->value : 0;
}

struct Declared {
  bool internal = false;
  std::string value;  // as declared, references not yet expanded
};

// The entities a DOCTYPE declares, and their expansion within the caps.
class Entities {
 public:
  void Declare(std::string name, Declared entity) {
    // The first declaration of a name binds, as in XML.
    declared_.try_emplace(std::move(name), std::move(entity));
  }
  const Declared* Find(std::string_view name) const {
    const auto it = declared_.find(std::string(name));
    return it == declared_.end() ? nullptr : &it->second;
  }
  // The text of internal entity `name`, its own references expanded; nullopt past the caps.
  std::optional<std::string> Expand(std::string_view name, int depth = 0) {
    const std::string key(name);
    if (const auto done = expanded_.find(key); done != expanded_.end()) return Spend(done->second);
    if (depth > kDeepestEntity || !expanding_.emplace(key, true).second) return std::nullopt;
    const Declared& entity = declared_.at(key);
    std::string text;
    const std::string_view value = entity.value;
    for (std::size_t at = 0; at < value.size();) {
      const std::optional<Reference> ref = value[at] == '&' ? ReferenceAt(value, at) : std::nullopt;
      if (!ref) {
        text += value[at++];
      } else {
        std::optional<std::string> part = ReferenceText(*ref, depth + 1);
        if (!part) return std::nullopt;
        text += *part;
        at += ref->length;
      }
      if (text.size() > kMaxEntityText) return std::nullopt;
    }
    expanding_.erase(key);
    return Spend(expanded_.emplace(key, std::move(text)).first->second);
  }
  // The text (UTF-8, unescaped) a reference stands for; the reference as written when it
  // names nothing known; nullopt past the caps.
  std::optional<std::string> ReferenceText(const Reference& ref, int depth = 0) {
    std::string text;
    if (ref.name.front() == '#') {
      if (const std::uint32_t cp = NumericValue(ref.name)) AppendUtf8(cp, text);
      return text;
    }
    if (const std::uint32_t cp = PredefinedValue(ref.name)) {
      AppendUtf8(cp, text);
      return text;
    }
    if (const Declared* entity = Find(ref.name)) {
      if (entity->internal) return Expand(ref.name, depth);
    } else if (const std::uint32_t cp = HtmlValue(ref.name)) {
      AppendUtf8(cp, text);
      return text;
    }
    return "&" + std::string(ref.name) + ";";
  }

 private:
  std::optional<std::string> Spend(const std::string& text) {
    spent_ += text.size();
    if (spent_ > kMaxEntityExpansion) return std::nullopt;
    return text;
  }

  std::unordered_map<std::string, Declared> declared_;
  std::unordered_map<std::string, std::string> expanded_;
  std::unordered_map<std::string, bool> expanding_;
  std::size_t spent_ = 0;
};

// The end of the DOCTYPE declaration that starts at `at` (just past its ">").
std::size_t DoctypeEnd(std::string_view text, std::size_t at) {
  int depth = 0;
  char quote = 0;
  for (std::size_t i = at + 9; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (StartsAt(text, i, "<!--")) {
      const std::size_t close = text.find("-->", i + 4);
      if (close == std::string_view::npos) return text.size();
      i = close + 2;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '[') {
      ++depth;
    } else if (c == ']') {
      --depth;
    } else if (c == '>' && depth <= 0) {
      return i + 1;
    }
  }
  return text.size();
}

// Reads the general entity declarations of a DOCTYPE's text. Parameter entities are passed
// over: nothing here reads a DTD's structure.
void ReadDeclarations(std::string_view doctype, Entities& entities) {
  for (std::size_t at = doctype.find("<!ENTITY"); at != std::string_view::npos;
       at = doctype.find("<!ENTITY", at + 1)) {
    std::size_t i = at + 8;
    auto skip_blanks = [&] {
      while (i < doctype.size() && IsBlank(doctype[i])) ++i;
    };
    skip_blanks();
    if (i < doctype.size() && doctype[i] == '%') continue;
    const std::size_t name_start = i;
    while (i < doctype.size() && IsNameChar(static_cast<unsigned char>(doctype[i]))) ++i;
    if (i == name_start) continue;
    std::string name(doctype.substr(name_start, i - name_start));
    skip_blanks();
    if (i < doctype.size() && (doctype[i] == '"' || doctype[i] == '\'')) {
      const std::size_t close = doctype.find(doctype[i], i + 1);
      if (close == std::string_view::npos) continue;
      entities.Declare(std::move(name), {true, std::string(doctype.substr(i + 1, close - i - 1))});
    } else {
      entities.Declare(std::move(name), {false, {}});  // SYSTEM or PUBLIC: never loaded
    }
  }
}

// Copies the section that starts at `at` up to and including `close` (or to the end), with
// the control characters XML cannot hold made blanks; returns where it ends.
std::size_t CopySection(std::string_view text, std::size_t at, std::string_view close,
                        std::size_t skip, std::string& out) {
  const std::size_t found = text.find(close, at + skip);
  const std::size_t end = found == std::string_view::npos ? text.size() : found + close.size();
  for (std::size_t i = at; i < end; ++i) {
    out += IsForbiddenControl(static_cast<unsigned char>(text[i])) ? ' ' : text[i];
  }
  return end;
}

// One pass over a feed's markup, writing the repaired markup. Elements are tracked so that an
// end tag closes what its author left open, and an end tag of nothing open is dropped.
class Repair {
 public:
  explicit Repair(std::string_view text) : text_(text) { out_.reserve(text.size() + 64); }

  std::optional<RepairedMarkup> Run() {
    while (at_ < text_.size()) {
      if (!Step()) return std::nullopt;
    }
    repaired_ |= !open_.empty();
    while (!open_.empty()) CloseTop();
    return RepairedMarkup{std::move(out_), repaired_};
  }

 private:
  unsigned char At(std::size_t i) const {
    return i < text_.size() ? static_cast<unsigned char>(text_[i]) : 0;
  }

  bool Step() {
    const char c = text_[at_];
    if (c == '&') return RepairReference();
    if (c != '<') {
      Plain(c);
      ++at_;
      return true;
    }
    if (StartsAt(text_, at_, "<!--")) {
      at_ = CopySection(text_, at_, "-->", 4, out_);
    } else if (StartsAt(text_, at_, "<![CDATA[")) {
      at_ = CopySection(text_, at_, "]]>", 9, out_);
    } else if (StartsAt(text_, at_, "<?")) {
      at_ = CopySection(text_, at_, "?>", 2, out_);
    } else if (StartsAt(text_, at_, "<!DOCTYPE") && !doctype_seen_) {
      doctype_seen_ = true;
      const std::size_t end = DoctypeEnd(text_, at_);
      ReadDeclarations(text_.substr(at_, end - at_), entities_);
      at_ = end;
    } else if (At(at_ + 1) == '/' && IsNameStart(At(at_ + 2))) {
      EndTag();
    } else if (IsNameStart(At(at_ + 1))) {
      return StartTag();
    } else {
      out_ += "&#60;";  // a "<" that starts no markup
      repaired_ = true;
      ++at_;
    }
    return true;
  }

  void Plain(char c) {
    if (IsForbiddenControl(static_cast<unsigned char>(c))) {
      out_ += ' ';
      repaired_ = true;
    } else {
      out_ += c;
    }
  }

  std::string_view NameAt(std::size_t from) const {
    std::size_t end = from;
    while (end < text_.size() && IsNameChar(At(end))) ++end;
    return text_.substr(from, end - from);
  }

  bool RepairReference() {
    const std::optional<Reference> ref = ReferenceAt(text_, at_);
    if (!ref) {
      out_ += "&#38;";  // a bare "&"
      repaired_ = true;
      ++at_;
      return true;
    }
    const std::optional<std::string> meant = entities_.ReferenceText(*ref);
    if (!meant) return false;
    if (ref->name.front() != '#' && PredefinedValue(ref->name) == 0 &&
        entities_.Find(ref->name) == nullptr && HtmlValue(ref->name) == 0) {
      repaired_ = true;  // a name nothing declares
    }
    AppendAsText(*meant, out_);
    at_ += ref->length;
    return true;
  }

  // A start tag, copied with its attribute values repaired; the element is open until its end
  // tag. A tag that a "<" interrupts is closed there, with the value it was in.
  bool StartTag() {
    const std::string name(NameAt(at_ + 1));
    out_ += '<';
    out_ += name;
    at_ += 1 + name.size();
    char quote = 0;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (quote == 0 && c == '>') break;
      if (c == '<') {
        // A "<" ends a broken tag, also inside a value whose quote was never closed (the value
        // would otherwise swallow the rest of the feed).
        if (quote != 0) out_ += quote;
        repaired_ = true;
        break;
      }
      if (c == quote) {
        quote = 0;
      } else if (quote == 0 && (c == '"' || c == '\'')) {
        quote = c;
      }
      if (c == '&') {
        if (!RepairReference()) return false;
        continue;
      }
      Plain(c);
      ++at_;
    }
    const bool empty = !out_.empty() && out_.back() == '/';
    out_ += '>';
    if (at_ < text_.size() && text_[at_] == '>') ++at_;
    if (!empty) open_.push_back(name);
    return true;
  }

  // An end tag closes the elements its author left open inside its own; one that closes
  // nothing open is dropped.
  void EndTag() {
    const std::string_view name = NameAt(at_ + 2);
    const std::size_t close = text_.find('>', at_ + 2 + name.size());
    const std::size_t end = close == std::string_view::npos ? text_.size() : close + 1;
    at_ = end;
    std::size_t depth = open_.size();
    while (depth > 0 && open_[depth - 1] != name) --depth;
    if (depth == 0) {
      repaired_ = true;
      return;
    }
    repaired_ |= depth != open_.size();
    while (open_.size() >= depth) CloseTop();
  }

  void CloseTop() {
    out_ += "</" + open_.back() + ">";
    open_.pop_back();
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string out_;
  Entities entities_;
  std::vector<std::string> open_;
  bool doctype_seen_ = false;
  bool repaired_ = false;
};

}  // namespace

std::optional<RepairedMarkup> RepairFeedMarkup(std::string_view utf8) { return Repair(utf8).Run(); }

}  // namespace platform::xml_detail
