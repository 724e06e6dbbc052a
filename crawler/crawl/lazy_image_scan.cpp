/*
 * Walks raw page text tag by tag and passes image addresses to a callback. ScanLazyImages finds
 * each "<", ReadTag turns what follows into a name and attributes, and the matching values go out
 * through one local function that drops empty and inline ones. Srcset values first pass through
 * SplitSrcset and ReadDescriptor, and LargestSrcsetCandidate keeps one address. Nothing is kept
 * between calls; attribute values and candidate addresses are views into the caller's text, so
 * that text must outlive them.
 */
#include "crawler/crawl/lazy_image_scan.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "common/cp932_text.h"

namespace zarn {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == ':' || c == '.';
}

struct Attribute {
  std::string name;  // lower-cased
  std::string_view value;
};

// One start tag: its lower-cased name and its attributes, read from just after "<" to its ">".
struct Tag {
  std::string name;
  std::vector<Attribute> attributes;

  // The first attribute of that name wins when a tag repeats it. Names are stored lower-cased, so
  // the wanted name must be lower case too. An attribute without a value gives an empty view, not
  // nullopt.
  std::optional<std::string_view> Value(std::string_view name_wanted) const {
    for (const Attribute& a : attributes) {
      if (a.name == name_wanted) return a.value;
    }
    return std::nullopt;
  }
};

// Reads the tag that starts after the "<" at `pos - 1`; `pos` ends after its ">".
Tag ReadTag(std::string_view text, std::size_t& pos) {
  Tag tag;
  std::size_t p = pos;
  const std::size_t name_from = p;
  while (p < text.size() && IsNameChar(text[p])) ++p;
  tag.name = common::LowerCase(text.substr(name_from, p - name_from));
  // Each round skips one blank or slash, or reads one whole attribute. A quoted value is jumped
  // over in one go, so a ">" inside quotes does not end the tag.
  while (p < text.size() && text[p] != '>') {
    if (IsBlank(text[p]) || text[p] == '/') {
      ++p;
      continue;
    }
    const std::size_t attr_from = p;
    while (p < text.size() && text[p] != '=' && text[p] != '>' && !IsBlank(text[p])) ++p;
    Attribute attribute{common::LowerCase(text.substr(attr_from, p - attr_from)), {}};
    // Looks ahead with a second index, so blanks around "=" are allowed. `p` moves only if "=" is
    // found: in "async src=a.jpg" the first name stays without a value and "src" is read next.
    std::size_t q = p;
    while (q < text.size() && IsBlank(text[q])) ++q;
    if (q < text.size() && text[q] == '=') {
      ++q;
      while (q < text.size() && IsBlank(text[q])) ++q;
      if (q < text.size() && (text[q] == '"' || text[q] == '\'')) {
        const char quote = text[q];
        const std::size_t close = text.find(quote, q + 1);
        // Without a closing quote the value takes the rest of the text, and the scan ends with
        // this tag.
        const std::size_t value_end = close == std::string_view::npos ? text.size() : close;
        attribute.value = text.substr(q + 1, value_end - q - 1);
        q = close == std::string_view::npos ? text.size() : close + 1;
      } else {
        const std::size_t value_from = q;
        while (q < text.size() && !IsBlank(text[q]) && text[q] != '>') ++q;
        attribute.value = text.substr(value_from, q - value_from);
      }
      p = q;
    }
    if (p == attr_from) ++p;  // a stray byte: never stand still
    tag.attributes.push_back(std::move(attribute));
  }
  pos = p < text.size() ? p + 1 : text.size();
  return tag;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

struct SrcsetCandidate {
  std::string_view address;
  std::optional<double> width;
  double density = 1.0;
};

// Reads one descriptor ("480w", "2x", "1.5x"); a height or anything else is ignored.
void ReadDescriptor(std::string_view token, SrcsetCandidate& candidate) {
  if (token.size() < 2) return;
  const char unit = static_cast<char>(token.back() | 0x20);
  const std::string number(token.substr(0, token.size() - 1));
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  // The whole token before the unit must be a number above zero; otherwise the candidate keeps its
  // defaults.
  if (end == number.c_str() || *end != '\0' || value <= 0) return;
  if (unit == 'w') candidate.width = value;
  if (unit == 'x') candidate.density = value;
}

// The candidates of a srcset value, as browsers split it: an address is a run of non-blanks
// (a comma at its end closes the candidate), its descriptors run to the next comma outside
// parentheses.
std::vector<SrcsetCandidate> SplitSrcset(std::string_view srcset) {
  std::vector<SrcsetCandidate> candidates;
  std::size_t p = 0;
  while (p < srcset.size()) {
    while (p < srcset.size() && (IsBlank(srcset[p]) || srcset[p] == ',')) ++p;
    if (p >= srcset.size()) break;
    const std::size_t from = p;
    while (p < srcset.size() && !IsBlank(srcset[p])) ++p;
    SrcsetCandidate candidate;
    std::string_view address = srcset.substr(from, p - from);
    bool closed = false;
    // Only commas at the end of the run separate: "a.jpg, b.jpg 2x" gives "a.jpg" without
    // descriptors, while "a,b.jpg" stays one address.
    while (!address.empty() && address.back() == ',') {
      address.remove_suffix(1);
      closed = true;
    }
    candidate.address = address;
    if (!closed) {
      int depth = 0;
      std::size_t token_from = std::string_view::npos;
      // Does nothing when no token is open, so runs of blanks are harmless.
      auto end_token = [&](std::size_t at) {
        if (token_from != std::string_view::npos) {
          ReadDescriptor(srcset.substr(token_from, at - token_from), candidate);
        }
        token_from = std::string_view::npos;
      };
      for (; p < srcset.size(); ++p) {
        const char c = srcset[p];
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        // `p` stays on the comma; the next round skips it.
        if (depth == 0 && c == ',') break;
        if (IsBlank(c)) {
          end_token(p);
        } else if (token_from == std::string_view::npos) {
          token_from = p;
        }
      }
      // The last descriptor has no blank after it: in "a.jpg 480w, b.jpg 1080w" both widths are
      // read here.
      end_token(p);
    }
    if (!candidate.address.empty()) candidates.push_back(candidate);
  }
  return candidates;
}

bool NamesPageImage(std::string_view value) {
  const std::string lower = common::LowerCase(Trimmed(value));
  return lower == "og:image" || lower == "og:image:url" || lower == "og:image:secure_url";
}

}  // namespace

bool IsInlineData(std::string_view value) {
  value = Trimmed(value);
  // Only the opening quote matters, because just the first five characters after it are compared.
  if (!value.empty() && (value.front() == '"' || value.front() == '\'')) value.remove_prefix(1);
  return common::LowerCase(value.substr(0, 5)) == "data:";
}

std::string LargestSrcsetCandidate(std::string_view srcset) {
  const SrcsetCandidate* best = nullptr;
  bool any_width = false;
  const std::vector<SrcsetCandidate> candidates = SplitSrcset(srcset);
  for (const SrcsetCandidate& c : candidates) any_width = any_width || c.width.has_value();
  for (const SrcsetCandidate& c : candidates) {
    if (IsInlineData(c.address)) continue;
    // Widths and densities are not comparable: in "a.jpg 2x, b.jpg 480w" the 2x candidate is
    // passed over and b.jpg is returned.
    if (any_width && !c.width) continue;
    const double size = any_width ? *c.width : c.density;
    const double best_size = best == nullptr ? 0 : (any_width ? *best->width : best->density);
    // On a tie the earlier candidate stays.
    if (best == nullptr || size > best_size) best = &c;
  }
  return best == nullptr ? std::string() : std::string(best->address);
}

void ScanLazyImages(std::string_view text, const ImageAddressSink& on_address) {
  auto hand = [&](std::string_view address) {
    address = Trimmed(address);
    // A skipped address returns true, so the scan goes on.
    if (address.empty() || IsInlineData(address)) return true;
    return on_address(address);
  };
  std::size_t pos = 0;
  while ((pos = text.find('<', pos)) != std::string_view::npos) {
    ++pos;
    // End tags and comments are passed over here, since "/" and "!" are not name characters.
    if (pos >= text.size() || !IsNameChar(text[pos])) continue;
    const Tag tag = ReadTag(text, pos);
    for (const Attribute& a : tag.attributes) {
      bool go_on = true;
      if (a.name == "data-src" || a.name == "data-original" || a.name == "data-lazy-src") {
        go_on = hand(a.value);
      } else if (a.name == "srcset" || a.name == "data-srcset") {
        // The address is a temporary string that dies after this statement, so the callback must
        // copy what it wants to keep.
        go_on = hand(LargestSrcsetCandidate(a.value));
      }
      if (!go_on) return;
    }
    // Checked once the whole tag is read, because content may stand before property or name.
    if (tag.name == "meta") {
      const auto property = tag.Value("property");
      const auto name = tag.Value("name");
      const auto content = tag.Value("content");
      if (content && ((property && NamesPageImage(*property)) || (name && NamesPageImage(*name)))) {
        if (!hand(*content)) return;
      }
    }
  }
}

}  // namespace zarn
