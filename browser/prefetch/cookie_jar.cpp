/*
 * Decides which stored cookies go with a request and whether a received cookie would displace a
 * stored one. Both questions first split the address into scheme, host and path, then use the same
 * domain and path rules on the list of cookies. Identity is name, domain and path together, and
 * adding, removing and the check for displacement share that one test. The mutex guards the list;
 * parsing needs no lock.
 */
#include "browser/prefetch/cookie_jar.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "common/cp932_text.h"

namespace vorlane {

namespace {

struct Address {
  bool secure = false;
  std::string host;  // lower case, without port
  std::string path;  // from the first "/", without query and fragment
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::optional<Address> ParseAddress(std::string_view url) {
  // Eight characters are enough to hold the longer scheme, so letter case is ignored there without
  // copying the whole address.
  const std::string lower = Lower(url.substr(0, 8));
  Address a;
  std::size_t start = 0;
  if (lower.starts_with("http://")) {
    start = 7;
  } else if (lower.starts_with("https://")) {
    start = 8;
    a.secure = true;
  } else {
    return std::nullopt;
  }
  const std::size_t end = url.find_first_of("/?#", start);
  std::string_view authority =
      url.substr(start, end == std::string_view::npos ? url.npos : end - start);
  // User information and port are cut off, so "u@Host:81" gives "host". The last "@" counts, as
  // user information may hold one itself.
  if (const std::size_t at = authority.rfind('@'); at != authority.npos) {
    authority.remove_prefix(at + 1);
  }
  // A bracketed IPv6 host has colons of its own, so it is cut after the "]" and not at the first
  // colon.
  if (authority.starts_with('[')) {
    a.host = Lower(authority.substr(0, authority.find(']') + 1));
  } else {
    a.host = Lower(authority.substr(0, authority.find(':')));
  }
  if (end != std::string_view::npos && url[end] == '/') {
    const std::size_t path_end = url.find_first_of("?#", end);
    a.path = std::string(url.substr(end, path_end == url.npos ? url.npos : path_end - end));
  }
  if (a.path.empty()) a.path = "/";
  return a;
}

std::string_view BareDomain(std::string_view domain) {
  if (domain.starts_with('.')) domain.remove_prefix(1);
  return domain;
}

bool DomainMatches(const JarCookie& c, const std::string& host) {
  const std::string domain = Lower(BareDomain(c.domain));
  if (host == domain) return true;
  // A host-only cookie (no leading dot) goes to its own host alone.
  if (!c.domain.starts_with('.')) return false;
  return host.size() > domain.size() && host.ends_with(domain) &&
         host[host.size() - domain.size() - 1] == '.';
}

// Matches whole path segments: "/a" covers "/a" and "/a/b" but not "/ab", while "/a/" covers
// "/a/b" but not "/a".
bool PathMatches(std::string_view cookie_path, std::string_view path) {
  if (cookie_path.empty()) cookie_path = "/";
  if (!path.starts_with(cookie_path)) return false;
  return path.size() == cookie_path.size() || cookie_path.ends_with('/') ||
         path[cookie_path.size()] == '/';
}

// The path a cookie set without one gets: the request path up to its last "/".
std::string DefaultPath(std::string_view path) {
  // "/a/b.html" gives "/a"; "/a" gives "/", since its only slash is the first character.
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

// The leading dot is ignored, so a host-only and a domain cookie of the same name and path count
// as one. Name and path are compared with letter case.
bool SameCookie(const JarCookie& a, const JarCookie& b) {
  return a.name == b.name && Lower(BareDomain(a.domain)) == Lower(BareDomain(b.domain)) &&
         (a.path.empty() ? "/" : a.path) == (b.path.empty() ? "/" : b.path);
}

}  // namespace

void CookieJar::Put(JarCookie cookie) {
  std::lock_guard lock(mutex_);
  // A replaced cookie keeps its place, as the engine keeps its creation time.
  const auto same = std::find_if(cookies_.begin(), cookies_.end(),
                                 [&](const JarCookie& c) { return SameCookie(c, cookie); });
  if (same != cookies_.end()) {
    *same = std::move(cookie);
  } else {
    cookies_.push_back(std::move(cookie));
  }
}

void CookieJar::Remove(const JarCookie& cookie) {
  std::lock_guard lock(mutex_);
  std::erase_if(cookies_, [&](const JarCookie& c) { return SameCookie(c, cookie); });
}

void CookieJar::Clear() {
  std::lock_guard lock(mutex_);
  cookies_.clear();
}

std::size_t CookieJar::Size() const {
  std::lock_guard lock(mutex_);
  return cookies_.size();
}

std::string CookieJar::CookieHeaderFor(std::string_view url, std::int64_t now_unix_s) const {
  const std::optional<Address> address = ParseAddress(url);
  if (!address) return {};
  std::vector<const JarCookie*> sent;
  // The lock is held until the header is built, because sent points into cookies_ and a Put could
  // move its elements.
  std::lock_guard lock(mutex_);
  for (const JarCookie& c : cookies_) {
    if (c.expiry_unix_s != 0 && c.expiry_unix_s <= now_unix_s) continue;
    if (c.secure && !address->secure) continue;
    if (!DomainMatches(c, address->host) || !PathMatches(c.path, address->path)) continue;
    sent.push_back(&c);
  }
  // Among paths of equal length the stable sort keeps the jar's order, which is why Put overwrites
  // in place.
  std::stable_sort(sent.begin(), sent.end(), [](const JarCookie* a, const JarCookie* b) {
    return a->path.size() > b->path.size();
  });
  std::string header;
  for (const JarCookie* c : sent) {
    if (!header.empty()) header += "; ";
    header += c->name + "=" + c->value;
  }
  return header;
}

bool CookieJar::MayApply(std::string_view set_cookie, std::string_view url) const {
  const std::optional<Address> address = ParseAddress(url);
  if (!address) return false;
  JarCookie received;
  bool secure = false;
  bool first = true;
  // The test of first lets an empty value enter the loop once, where the missing "=" refuses it.
  for (std::string_view rest = set_cookie; !rest.empty() || first;) {
    const std::size_t semicolon = rest.find(';');
    const std::string_view part = rest.substr(0, semicolon);
    rest = semicolon == rest.npos ? std::string_view() : rest.substr(semicolon + 1);
    const std::size_t equals = part.find('=');
    const std::string key = common::Trim(part.substr(0, equals));
    const std::string value =
        equals == part.npos ? std::string() : common::Trim(part.substr(equals + 1));
    if (first) {
      if (equals == part.npos || key.empty()) return false;
      received.name = key;
      first = false;
      continue;
    }
    const std::string attribute = Lower(key);
    if (attribute == "domain" && !value.empty()) received.domain = "." + Lower(BareDomain(value));
    if (attribute == "path" && value.starts_with('/')) received.path = value;
    if (attribute == "secure") secure = true;
  }
  // Without a Domain attribute the bare host is kept, with no dot, which makes the cookie
  // host-only.
  if (received.domain.empty()) received.domain = address->host;
  if (received.path.empty()) received.path = DefaultPath(address->path);
  if (!DomainMatches(received, address->host)) return false;
  if (secure && !address->secure) return false;
  std::lock_guard lock(mutex_);
  // Expiry is not looked at, so an expired cookie still in the jar also blocks a new one.
  return std::none_of(cookies_.begin(), cookies_.end(),
                      [&](const JarCookie& c) { return SameCookie(c, received); });
}

}  // namespace vorlane
