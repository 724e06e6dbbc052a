#include "common/url.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "common/cp932_text.h"

namespace common {
namespace {

constexpr std::string_view kHttp = "http://";
constexpr std::string_view kHttps = "https://";
constexpr std::string_view kFtp = "ftp://";

// What UrlJoin needs to know about the scheme of a base. `host_fields` is the number of
// leading directory fields up to and including the host field: the "//" of "http://" gives one
// empty field before the host, "https://" two, "ftp://" none. Other bases have no known host.
struct BaseScheme {
  std::size_t host_start = 0;  // 0: no known scheme
  std::size_t host_fields = 0;
  bool https = false;
};

BaseScheme SchemeOf(std::string_view base) {
  if (base.starts_with(kHttp)) return {kHttp.size(), 2, false};
  if (base.starts_with(kHttps)) return {kHttps.size(), 3, true};
  if (base.starts_with(kFtp)) return {kFtp.size(), 1, false};
  return {};
}

// End of the host (with any port) that starts at `from`: the next "/", "?" or "#", or the end.
// Byte classes for the scans below, one table lookup per byte.
enum ByteClass : unsigned char {
  kFieldBreak = 1,  // "/", CR, LF: end a directory field
  kHostEnd = 2,     // "/", "?", "#": end a host
  kDirEnd = 4,      // "/", ":": end UrlDir
};

constexpr std::array<unsigned char, 256> MakeClasses() {
  std::array<unsigned char, 256> t{};
  t['/'] = kFieldBreak | kHostEnd | kDirEnd;
  t['\r'] = kFieldBreak;
  t['\n'] = kFieldBreak;
  t['?'] = kHostEnd;
  t['#'] = kHostEnd;
  t[':'] = kDirEnd;
  return t;
}
constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

inline bool Is(char c, ByteClass k) { return kClasses[static_cast<unsigned char>(c)] & k; }

std::size_t HostEnd(std::string_view url, std::size_t from) {
  std::size_t i = from;
  while (i < url.size() && !Is(url[i], kHostEnd)) ++i;
  return i;
}

// Size of UrlDir(url): up to and including the last "/" or ":"; 0 when there is neither.
std::size_t DirSize(std::string_view url) {
  std::size_t i = url.size();
  while (i > 0 && !Is(url[i - 1], kDirEnd)) --i;
  return i;
}

inline bool IsFieldBreak(char c) { return Is(c, kFieldBreak); }

// Calls fn(field) for each field of a directory field list text: fields are cut at "/", CR
// and LF; CR and LF are skipped at the start of a field; adjacent separators give empty
// fields; a separator at the very end gives no extra field. Stops when fn returns false.
template <typename Fn>
void ForEachField(std::string_view text, Fn&& fn) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (true) {
    while (i < n && (text[i] == '\r' || text[i] == '\n')) ++i;
    if (i >= n) return;
    std::size_t j = i;
    while (j < n && !IsFieldBreak(text[j])) ++j;
    if (!fn(text.substr(i, j - i))) return;
    if (j >= n) return;
    i = j + 1;
  }
}

// The extension text after the last "." (empty when there is none). A "." is never a trail
// byte, so the tail starts on a character boundary.
std::string_view Tail(std::string_view text) {
  std::size_t dot = text.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
}

// True when the last byte of `text` is a character of its own (not the trail byte of a
// double-byte character, which may be 0x5C, the backslash).
bool EndsWithSingleByte(std::string_view text, char c) {
  if (text.empty() || text.back() != c) return false;
  std::size_t i = 0;
  while (i + 1 < text.size()) i += IsSjisLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  return i == text.size() - 1;
}

}  // namespace

std::string UrlDir(std::string_view url) { return std::string(url.substr(0, DirSize(url))); }

std::string UrlHost(std::string_view url) {
  if (!url.starts_with(kHttp)) return {};
  std::string_view rest = url.substr(kHttp.size());
  return std::string(rest.substr(0, rest.find('/')));
}

std::string UrlJoin(std::string_view base, std::string_view link) {
  if (link.empty()) return std::string(base);
  const BaseScheme scheme = SchemeOf(base);
  const std::string_view out_scheme = scheme.https ? std::string_view("https:/") : "http:/";
  std::string out;

  if (link.front() == '/') {
    // Root-relative: the host of an http or https base; other bases give an empty host.
    std::string_view host;
    if (scheme.host_start != 0 && scheme.host_start != kFtp.size()) {
      host = base.substr(scheme.host_start, HostEnd(base, scheme.host_start) - scheme.host_start);
    }
    out.reserve(out_scheme.size() + 1 + host.size() + link.size());
    out.append(out_scheme).push_back('/');
    out.append(host).append(link);
    return out;
  }

  std::size_t climbs = 0;
  while (true) {
    if (link.starts_with("../")) {
      link.remove_prefix(3);
      ++climbs;
    } else if (link.starts_with("./")) {
      link.remove_prefix(2);
    } else {
      break;
    }
  }

  // The directory of the base, from its 7th byte on. A base with nothing after its host
  // (http://H, http://H:8080, http://H?q) is read as if its path were "/".
  std::string_view fields_text;
  std::size_t host_end =
      scheme.host_start != 0 ? HostEnd(base, scheme.host_start) : std::string_view::npos;
  if (host_end != std::string_view::npos && (host_end == base.size() || base[host_end] != '/')) {
    fields_text = base.substr(6, host_end - 6);  // the final field ends at the host's end
  } else {
    std::size_t dir_size = DirSize(base);
    if (dir_size > 6) fields_text = base.substr(6, dir_size - 6);
  }

  // One walk over the fields; the first ones are kept on the stack so that a usual base is
  // not walked twice.
  struct Span {
    const char* data;
    std::size_t size;
  };
  constexpr std::size_t kStoredFields = 32;
  Span stored[kStoredFields];  // left uninitialised: only the first `count` are written
  std::size_t count = 0;
  ForEachField(fields_text, [&](std::string_view field) {
    if (count < kStoredFields) stored[count] = {field.data(), field.size()};
    ++count;
    return true;
  });
  // Climbing above the host stops at the host.
  std::size_t keep = count > climbs ? count - climbs : 0;
  keep = std::max(keep, std::min(scheme.host_fields, count));

  out.reserve(out_scheme.size() + fields_text.size() + 1 + link.size());
  out.append(out_scheme);
  auto append_field = [&out](std::string_view field) {
    if (field.empty()) return;
    out.push_back('/');
    out.append(field);
  };
  if (count <= kStoredFields) {
    for (std::size_t i = 0; i < keep; ++i) append_field({stored[i].data, stored[i].size});
  } else {
    std::size_t index = 0;
    ForEachField(fields_text, [&](std::string_view field) {
      if (index++ >= keep) return false;
      append_field(field);
      return true;
    });
  }
  out.push_back('/');
  out.append(link);
  return out;
}

std::string UrlExt(std::string_view url) {
  if (url.empty()) return {};
  if (url.back() == '/') return "html";
  std::string_view tail = Tail(url);
  if (tail.size() > 4) return "ex";
  return LowerCase(tail);
}

std::string PageExt(std::string_view url) {
  if (url.empty()) return {};
  if (url.back() == '/') return "html";
  std::string tail = LowerCase(Tail(url));
  if (tail == "cgi" || tail == "php" || tail == "jsp" || tail == "asp" || tail == "pl") {
    return "html";
  }
  if (tail.size() > 4) return "html";
  return tail;
}

std::string FileExt(std::string_view path) {
  if (path.empty()) return {};
  // A folder path keeps its trailing separator: the native "/" or a "\" that is a character
  // of its own.
  if (path.back() == '/' || EndsWithSingleByte(path, '\\')) return "dir";
  std::string_view tail = Tail(path);
  if (tail.size() > 4) return "ex";
  return LowerCase(tail);
}

std::string_view UrlDocumentName(std::string_view url) {
  // The scheme ends at the first ":" (before any "/", "?" or "#"); after "scheme://" the
  // authority runs to the next "/", "?" or "#". A URL without one is a bare path.
  std::size_t i = 0;
  while (i < url.size() && url[i] != ':' && !Is(url[i], kHostEnd)) ++i;
  if (url.substr(i).starts_with("://")) {
    i = HostEnd(url, i + 3);
  } else {
    i = 0;
  }
  std::size_t name_start = i;
  for (; i < url.size(); ++i) {
    const char c = url[i];
    if (c == '?' || c == '#') break;
    if (c == '/') name_start = i + 1;
  }
  return url.substr(name_start, i - name_start);
}

std::string UrlOrigin(std::string_view url) {
  const std::size_t scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) return {};
  std::string scheme(url.substr(0, scheme_end));
  for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (scheme != "http" && scheme != "https") return {};
  std::string_view authority = url.substr(scheme_end + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority = authority.substr(at + 1);
  }
  std::string host(authority);
  for (char& c : host) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  // A port after the host (not a colon inside an IPv6 literal's brackets).
  const std::size_t colon = host.rfind(':');
  if (colon != std::string::npos && host.find(']', colon) == std::string::npos) {
    const std::string port = host.substr(colon + 1);
    if (port.empty() || (scheme == "http" && port == "80") ||
        (scheme == "https" && port == "443")) {
      host.erase(colon);
    }
  }
  if (host.empty()) return {};
  return scheme + "://" + host;
}

}  // namespace common
