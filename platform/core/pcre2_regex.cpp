#include "platform/core/pcre2_regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <mutex>
#include <unordered_map>

#include "common/codeset.h"

namespace platform {
namespace {

// The old script engine's behaviour expressed in PCRE2 options: JavaScript escapes (\u, \x),
// a backreference to an unset group matches the empty string, "$" only at the very end, "[]"
// matches nothing and "[^]" anything, case ignored, UTF-8 text. "\C" (one byte, which could
// split a character) is refused.
// PCRE2_AUTO_CALLOUT puts a callout before every pattern item; counting them gives one call of
// Test or Replace its total budget of matching steps (see ForEachMatch).
constexpr std::uint32_t kCompileOptions =
    PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF | PCRE2_DOLLAR_ENDONLY | PCRE2_ALLOW_EMPTY_CLASS |
    PCRE2_CASELESS | PCRE2_UTF | PCRE2_NEVER_BACKSLASH_C | PCRE2_AUTO_CALLOUT;

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// CP932 and UTF-8 agree on ASCII, so pure ASCII text (most addresses) needs no conversion.
std::string ToUtf8(std::string_view cp932) {
  return IsAscii(cp932) ? std::string(cp932) : common::Cp932ToUtf8(cp932);
}

std::string FromUtf8(std::string_view utf8) {
  return IsAscii(utf8) ? std::string(utf8) : common::Utf8ToCp932(utf8);
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// In the script dialect a backslash before a letter that is no escape of its own stands for
// the letter itself ("\A" is "A", "\k" is "k"); PCRE2 would read many of those as escapes of
// its own or refuse them. Inside a character class "\B" is a plain "B" too. "\v" is the
// vertical tab only.
std::string TranslatePattern(std::string_view pattern) {
  constexpr std::string_view kEscapes = "dDwWsSbBnrtfvcxu";
  constexpr std::string_view kClassEscapes = "dDwWsSbnrtfvcxu";
  std::string out;
  out.reserve(pattern.size());
  bool in_class = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '\\' && i + 1 < pattern.size()) {
      char next = pattern[i + 1];
      std::string_view escapes = in_class ? kClassEscapes : kEscapes;
      if (next == 'v') {
        out += "\\x0b";  // the vertical tab alone; PCRE2's "\v" is any vertical space
      } else {
        if (!IsAsciiLetter(next) || escapes.find(next) != std::string_view::npos) out += c;
        out += next;
      }
      ++i;
      continue;
    }
    if (!in_class && c == '[') {
      in_class = true;
      out += c;
      // "[]" and "[^]": the "]" right after the opening ends the (empty) class.
      if (i + 1 < pattern.size() && pattern[i + 1] == '^') out += pattern[++i];
      if (i + 1 < pattern.size() && pattern[i + 1] == ']') {
        out += pattern[++i];
        in_class = false;
      }
      continue;
    }
    if (in_class && c == ']') in_class = false;
    out += c;
  }
  return out;
}

std::size_t Utf8CharLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct CompileContextDeleter {
  void operator()(pcre2_compile_context* context) const { pcre2_compile_context_free(context); }
};
struct MatchContextDeleter {
  void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};

// Counts the steps of one call; a negative result makes pcre2_match fail with it.
int CountStep(pcre2_callout_block*, void* steps_left) {
  auto* left = static_cast<std::uint64_t*>(steps_left);
  if (*left == 0) return PCRE2_ERROR_MATCHLIMIT;
  --*left;
  return 0;
}

// One compiled pattern; `code` is null when the pattern did not compile. Read-only once built,
// so threads share it.
struct CompiledPattern {
  std::unique_ptr<pcre2_code, CodeDeleter> code;
  std::uint32_t capture_count = 0;
};

std::shared_ptr<const CompiledPattern> Compile(std::string_view cp932_pattern) {
  auto compiled = std::make_shared<CompiledPattern>();
  std::string pattern = TranslatePattern(ToUtf8(cp932_pattern));
  std::unique_ptr<pcre2_compile_context, CompileContextDeleter> context(
      pcre2_compile_context_create(nullptr));
  if (!context) return compiled;
  // Only a line feed ends a line, whatever PCRE2 was built with: "." matches "\r".
  pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
  int error = 0;
  PCRE2_SIZE error_offset = 0;
  compiled->code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     kCompileOptions, &error, &error_offset, context.get()));
  if (compiled->code) {
    pcre2_pattern_info(compiled->code.get(), PCRE2_INFO_CAPTURECOUNT, &compiled->capture_count);
  }
  return compiled;
}

// The text of group `group` of the current match; empty when the group did not take part.
std::string_view Group(std::string_view subject, const PCRE2_SIZE* ovector, int pairs,
                       std::uint32_t group) {
  if (static_cast<int>(group) >= pairs || ovector[2 * group] == PCRE2_UNSET) return {};
  return subject.substr(ovector[2 * group], ovector[2 * group + 1] - ovector[2 * group]);
}

// Appends `replacement` for one match, expanded by JavaScript's rules: "$$" is "$", "$&" the
// match, "$`" the text before it, "$'" the text after it; "$n" and "$nn" (1 to 99) a group, an
// unset group giving nothing; a two-digit number beyond the pattern's groups is read as one
// digit followed by a digit; a number that names no group, and "$" before anything else, stay
// as written.
void AppendExpansion(std::string& out, std::string_view replacement, std::string_view subject,
                     const PCRE2_SIZE* ovector, int pairs, std::uint32_t capture_count) {
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    char c = replacement[i];
    if (c != '$' || i + 1 == replacement.size()) {
      out += c;
      continue;
    }
    char next = replacement[i + 1];
    if (next == '$') {
      out += '$';
      ++i;
    } else if (next == '&') {
      out += Group(subject, ovector, pairs, 0);
      ++i;
    } else if (next == '`') {
      out += subject.substr(0, ovector[0]);
      ++i;
    } else if (next == '\'') {
      out += subject.substr(ovector[1]);
      ++i;
    } else if (is_digit(next)) {
      std::size_t digits = 1;
      std::uint32_t index = next - '0';
      if (i + 2 < replacement.size() && is_digit(replacement[i + 2])) {
        std::uint32_t two = index * 10 + (replacement[i + 2] - '0');
        if (two <= capture_count) {
          digits = 2;
          index = two;
        }
      }
      if (index >= 1 && index <= capture_count) {
        out += Group(subject, ovector, pairs, index);
      } else {
        out += replacement.substr(i, 1 + digits);
      }
      i += digits;
    } else {
      out += '$';
    }
  }
}

// Runs the global match loop over `subject`, calling `on_match(ovector, pairs)` for each match
// in order; stops after the first when `first_only`. After an empty match the next search
// starts one character further on, as the script engine does. False when matching fails,
// also when all the matches together take more than `steps_left` steps; `steps_left` keeps
// what they left.
template <typename OnMatch>
bool ForEachMatch(const CompiledPattern& compiled, std::string_view subject, bool first_only,
                  std::uint64_t& steps_left, OnMatch on_match) {
  std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
      pcre2_match_data_create_from_pattern(compiled.code.get(), nullptr));
  std::unique_ptr<pcre2_match_context, MatchContextDeleter> context(
      pcre2_match_context_create(nullptr));
  if (!data || !context) return false;
  pcre2_set_callout(context.get(), &CountStep, &steps_left);
  const auto* bytes = reinterpret_cast<PCRE2_SPTR>(subject.data());
  std::size_t start = 0;
  std::uint32_t options = 0;
  while (start <= subject.size()) {
    int rc = pcre2_match(compiled.code.get(), bytes, subject.size(), start, options, data.get(),
                         context.get());
    options = PCRE2_NO_UTF_CHECK;  // the subject was checked by the first call
    if (rc == PCRE2_ERROR_NOMATCH) return true;
    if (rc <= 0) return false;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    if (ovector[0] > ovector[1]) return false;  // only \K in a lookaround can do this
    on_match(ovector, rc);
    if (first_only) return true;
    std::size_t end = ovector[1];
    if (end == ovector[0]) {
      if (end >= subject.size()) return true;
      end +=
          std::min(Utf8CharLength(static_cast<unsigned char>(subject[end])), subject.size() - end);
    }
    start = end;
  }
  return true;
}

}  // namespace

class Pcre2Regex::Cache {
 public:
  explicit Cache(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

  std::shared_ptr<const CompiledPattern> Get(std::string_view pattern) {
    std::string key(pattern);
    {
      std::lock_guard lock(mutex_);
      auto it = entries_.find(key);
      if (it != entries_.end()) {
        order_.splice(order_.begin(), order_, it->second.position);
        return it->second.compiled;
      }
    }
    // Compile outside the lock so that one long compile does not hold up other threads.
    std::shared_ptr<const CompiledPattern> compiled = Compile(pattern);
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it != entries_.end()) return it->second.compiled;  // another thread was quicker
    order_.push_front(key);
    entries_.emplace(std::move(key), Entry{compiled, order_.begin()});
    while (entries_.size() > capacity_) {
      entries_.erase(order_.back());
      order_.pop_back();
    }
    return compiled;
  }

  std::size_t Size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
  }

 private:
  using Order = std::list<std::string>;
  struct Entry {
    std::shared_ptr<const CompiledPattern> compiled;
    Order::iterator position;
  };

  const std::size_t capacity_;
  mutable std::mutex mutex_;
  Order order_;  // most recently used first
  std::unordered_map<std::string, Entry> entries_;
};

Pcre2Regex::Pcre2Regex(std::size_t cache_size, std::uint64_t step_budget)
    : cache_(std::make_unique<Cache>(cache_size)), step_budget_(step_budget) {}

Pcre2Regex::~Pcre2Regex() = default;

bool Pcre2Regex::Test(std::string_view pattern, std::string_view text) const {
  std::uint64_t steps_left = step_budget_;
  return TestWith(pattern, text, steps_left);
}

std::string Pcre2Regex::Replace(std::string_view pattern, std::string_view text,
                                std::string_view replacement) const {
  std::uint64_t steps_left = step_budget_;
  return ReplaceWith(pattern, text, replacement, steps_left);
}

bool Pcre2Regex::TestWithin(std::string_view pattern, std::string_view text,
                            RegexSteps& steps) const {
  const std::uint64_t budget = std::min(step_budget_, steps.Left());
  if (budget == 0) return false;
  std::uint64_t steps_left = budget;
  const bool found = TestWith(pattern, text, steps_left);
  steps.Spend(budget - steps_left);
  return found;
}

std::string Pcre2Regex::ReplaceWithin(std::string_view pattern, std::string_view text,
                                      std::string_view replacement, RegexSteps& steps) const {
  const std::uint64_t budget = std::min(step_budget_, steps.Left());
  if (budget == 0) return {};
  std::uint64_t steps_left = budget;
  std::string replaced = ReplaceWith(pattern, text, replacement, steps_left);
  steps.Spend(budget - steps_left);
  return replaced;
}

bool Pcre2Regex::TestWith(std::string_view pattern, std::string_view text,
                          std::uint64_t& steps_left) const {
  std::shared_ptr<const CompiledPattern> compiled = cache_->Get(pattern);
  if (!compiled->code) return false;
  bool found = false;
  bool ok = ForEachMatch(*compiled, ToUtf8(text), true, steps_left,
                         [&](const PCRE2_SIZE*, int) { found = true; });
  return ok && found;
}

std::string Pcre2Regex::ReplaceWith(std::string_view pattern, std::string_view text,
                                    std::string_view replacement, std::uint64_t& steps_left) const {
  std::shared_ptr<const CompiledPattern> compiled = cache_->Get(pattern);
  if (!compiled->code) return {};
  const std::string subject = ToUtf8(text);
  const std::string with = ToUtf8(replacement);
  std::string out;
  std::size_t copied = 0;  // end of the text already copied or replaced
  bool matched = false;
  bool ok = ForEachMatch(
      *compiled, subject, false, steps_left, [&](const PCRE2_SIZE* ovector, int pairs) {
        out.append(subject, copied, ovector[0] - copied);
        AppendExpansion(out, with, subject, ovector, pairs, compiled->capture_count);
        copied = ovector[1];
        matched = true;
      });
  if (!ok) return {};
  // Without a match the text comes back byte for byte, untouched by the round trip through
  // Unicode (which would fold the duplicate NEC and IBM codes of some characters).
  if (!matched) return std::string(text);
  out.append(subject, copied, std::string::npos);
  return FromUtf8(out);
}

std::size_t Pcre2Regex::CachedPatterns() const { return cache_->Size(); }

}  // namespace platform
