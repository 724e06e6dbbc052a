/*
 * Turns a link as written in a page into an absolute, escaped address. The reference is cleaned
 * first, then its scheme decides the route: a scheme outside the special four is only escaped, a
 * full special address is split and normalised by itself, and anything else borrows its missing
 * parts from the base. Split, RemoveDotSegments and Serialise do the work on a shared Parts value,
 * and escaping waits until the output is written, so the steps before it compare raw text.
 */
#include "common/url_reference.h"

#include <optional>
#include <vector>

namespace common {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::string LowerText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

// Membership here decides whether a reference is resolved at all, whether "\" is turned into "/",
// whether an empty path after an authority becomes "/", and whether "'" is escaped in the query.
bool IsSpecial(std::string_view scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "file";
}

std::string_view DefaultPort(std::string_view scheme) {
  if (scheme == "http") return "80";
  if (scheme == "https") return "443";
  if (scheme == "ftp") return "21";
  return {};
}

// The scheme of a reference ("http" of "http://..."), lower-cased; nullopt when it has none.
std::optional<std::string> SchemeOf(std::string_view text) {
  // A colon counts only if a letter comes first and nothing but scheme characters precede it, so
  // "/a:b" and "?t=1:2" have no scheme, while "host:8080" yields "host".
  if (text.empty() || !IsAlpha(text[0])) return std::nullopt;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ':') return LowerText(text.substr(0, i));
    if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }
  return std::nullopt;
}

// The reference as a browser reads the attribute: outer blanks and controls gone, tabs and
// line breaks inside gone.
std::string CleanReference(std::string_view text) {
  // The cast matters where char is signed: without it the bytes of UTF-8 text from 0x80 up would
  // be negative and be stripped as blanks.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '\t' && c != '\n' && c != '\r') out += c;
  }
  return out;
}

// Escapes the bytes a serialised address cannot hold as they are: controls, blanks, bytes
// beyond ASCII and the quotes and angle brackets; `extra` names more bytes to escape.
std::string Escape(std::string_view text, std::string_view extra = {}) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // "%" is not in this list, so an existing "%20" stays as it is instead of becoming "%2520".
    // Byte 0xE3 is written as "%E3", one digit from each half.
    const bool escape = c <= 0x20 || c >= 0x7f || ch == '"' || ch == '<' || ch == '>' ||
                        ch == '`' || extra.find(ch) != std::string_view::npos;
    if (escape) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0f];
    } else {
      out += ch;
    }
  }
  return out;
}

// An optional that holds an empty string differs from one that holds nothing: "page?" has an empty
// query and keeps its "?" when serialised, "page" has none. Resolution relies on the same
// difference when it decides whether to take the base's query.
struct Parts {
  std::string scheme;
  std::optional<std::string> authority;
  std::string path;
  std::optional<std::string> query;
  std::optional<std::string> fragment;
};

// Splits a reference (its scheme, when it has one, included) into its parts.
Parts Split(std::string_view text, bool has_scheme) {
  // The cutting order carries the meaning. The fragment goes first, so a "?" after "#" belongs to
  // it; the query goes next, so slashes inside it are not taken for path or authority. With
  // `has_scheme` set, the text must be one in which SchemeOf found a scheme, since the first colon
  // is taken as its end.
  Parts p;
  if (has_scheme) {
    const std::size_t colon = text.find(':');
    p.scheme = LowerText(text.substr(0, colon));
    text.remove_prefix(colon + 1);
  }
  if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) {
    p.fragment = std::string(text.substr(hash + 1));
    text = text.substr(0, hash);
  }
  if (const std::size_t q = text.find('?'); q != std::string_view::npos) {
    p.query = std::string(text.substr(q + 1));
    text = text.substr(0, q);
  }
  if (text.starts_with("//")) {
    text.remove_prefix(2);
    const std::size_t slash = text.find('/');
    p.authority = std::string(text.substr(0, slash));
    text = slash == std::string_view::npos ? std::string_view() : text.substr(slash);
  }
  p.path = std::string(text);
  return p;
}

// Removes "." and ".." segments (also when written "%2e").
std::string RemoveDotSegments(std::string_view path) {
  std::string out;
  auto is_dot = [](std::string_view s) { return s == "." || s == "%2e" || s == "%2E"; };
  auto is_dot_dot = [&](std::string_view s) {
    return s == ".." || s == ".%2e" || s == ".%2E" || s == "%2e." || s == "%2E." || s == "%2e%2e" ||
           s == "%2E%2E" || s == "%2e%2E" || s == "%2E%2e";
  };
  std::size_t pos = 0;
  const bool absolute = path.starts_with('/');
  if (absolute) pos = 1;
  // Kept segments act as a stack of views into `path`. For "/a/b/../c" the ".." pops "b" and the
  // result is "/a/c"; a ".." on an empty stack does nothing, so "/../a" gives "/a".
  std::vector<std::string_view> kept;
  bool trailing_slash = false;
  // The "<=" lets the empty segment after a final "/" be read as well, which is how "/a/" keeps
  // its slash.
  while (pos <= path.size()) {
    std::size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(pos, end - pos);
    const bool last = end == path.size();
    if (is_dot_dot(segment)) {
      if (!kept.empty()) kept.pop_back();
      // A dot segment at the very end names a directory, so "/a/b/.." becomes "/a/" and not "/a".
      trailing_slash = last;
    } else if (is_dot(segment)) {
      trailing_slash = last;
    } else {
      kept.push_back(segment);
      trailing_slash = false;
    }
    pos = end + 1;
  }
  if (absolute) out += '/';
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) out += '/';
    out += kept[i];
  }
  if (trailing_slash && !out.ends_with('/')) out += '/';
  return out;
}

// The directory part of a base path: up to and including its last "/".
std::string Merge(const Parts& base, std::string_view path) {
  if (base.authority && base.path.empty()) return "/" + std::string(path);
  const std::size_t slash = base.path.rfind('/');
  if (slash == std::string::npos) return std::string(path);
  return base.path.substr(0, slash + 1) + std::string(path);
}

// The authority with its host lower-cased and a default port dropped.
std::string NormalAuthority(std::string_view authority, std::string_view scheme) {
  std::string userinfo;
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    userinfo = std::string(authority.substr(0, at + 1));
    authority.remove_prefix(at + 1);
  }
  std::string_view host = authority;
  std::string_view port;
  const std::size_t bracket = authority.rfind(']');
  const std::size_t colon = authority.rfind(':');
  // A colon before the closing bracket is part of an IPv6 literal: "[::1]" has no port,
  // "[::1]:8080" has one.
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  std::string out = userinfo + Escape(LowerText(host));
  // An empty port is dropped together with its colon, so "h:" and, for http, "h:80" both become
  // "h".
  if (!port.empty() && port != DefaultPort(scheme)) {
    out += ':';
    out += port;
  }
  return out;
}

std::string Serialise(const Parts& p) {
  std::string out = p.scheme + ":";
  if (p.authority) out += "//" + NormalAuthority(*p.authority, p.scheme);
  std::string path = p.path;
  if (p.authority && path.empty() && IsSpecial(p.scheme)) path = "/";
  out += Escape(path);
  if (p.query) out += "?" + Escape(*p.query, IsSpecial(p.scheme) ? "'" : "");
  if (p.fragment) out += "#" + Escape(*p.fragment);
  return out;
}

}  // namespace

std::string ResolveUrlReference(std::string_view base_text, std::string_view reference_text) {
  std::string reference = CleanReference(reference_text);
  const std::optional<std::string> base_scheme = SchemeOf(base_text);
  std::optional<std::string> scheme = SchemeOf(reference);
  if (scheme && !IsSpecial(*scheme)) return Escape(reference);  // mailto:, javascript:, data:
  const bool special = scheme ? true : (base_scheme && IsSpecial(*base_scheme));
  // This has to come before Split, which looks only for "/": "\\host\a" must already read
  // "//host/a" for its host to be found.
  if (special) {
    for (char& c : reference) {
      if (c == '\\') c = '/';
    }
  }
  Parts target;
  if (scheme) {
    target = Split(reference, true);
    // "http:page.html" on an http page is relative, as browsers read it.
    if (!target.authority && base_scheme && *base_scheme == target.scheme) {
      // From here the text is handled like any relative reference. `target` still holds the parts
      // of the first Split, so the code below has to assign each of its fields again.
      reference = reference.substr(reference.find(':') + 1);
      scheme.reset();
    } else {
      target.path = RemoveDotSegments(target.path);
      return Serialise(target);
    }
  }
  if (!base_scheme) return {};
  std::string base_clean = CleanReference(base_text);
  if (IsSpecial(*base_scheme)) {
    for (char& c : base_clean) {
      if (c == '\\') c = '/';
    }
  }
  const Parts base = Split(base_clean, true);
  const Parts ref = Split(reference, false);
  target.scheme = base.scheme;
  // The fragment is taken from the reference alone; one on the base is not carried over.
  target.fragment = ref.fragment;
  if (ref.authority) {
    target.authority = ref.authority;
    target.path = RemoveDotSegments(ref.path);
    target.query = ref.query;
  } else {
    target.authority = base.authority;
    // An empty path means the same document: on "/list?p=1", "#top" keeps "p=1" and "?p=2"
    // replaces it.
    if (ref.path.empty()) {
      target.path = base.path;
      target.query = ref.query ? ref.query : base.query;
    } else {
      // Dots are removed after the merge because ".." has to act on the base's directories: "../x"
      // on "/a/b/c" merges to "/a/b/../x" and ends as "/a/x".
      target.path = RemoveDotSegments(ref.path.starts_with('/') ? ref.path : Merge(base, ref.path));
      target.query = ref.query;
    }
  }
  return Serialise(target);
}

}  // namespace common
