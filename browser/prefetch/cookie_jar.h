#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

// One cookie as the web engine's store holds it.
struct JarCookie {
  std::string name;
  std::string value;
  std::string domain;  // as the engine gives it: ".example.com" for a domain cookie
  std::string path = "/";
  bool secure = false;
  std::int64_t expiry_unix_s = 0;  // 0: a session cookie
};

// A copy of the user's cookies, kept in step with the web engine's store, so that the prefetch
// threads ask for a page as the user's browser would and nothing they receive replaces a cookie
// the user has. The engine's store adds and removes; any thread may read. Thread-safe.
class CookieJar {
 public:
  // Adds `cookie`, replacing the one with the same name, domain and path.
  void Put(JarCookie cookie);
  void Remove(const JarCookie& cookie);
  void Clear();
  std::size_t Size() const;

  // The value of a Cookie header for a request to `url` ("" when no cookie applies): the
  // cookies whose domain and path match it, not expired at `now_unix_s`, secure ones only over
  // https, longer paths first.
  std::string CookieHeaderFor(std::string_view url, std::int64_t now_unix_s) const;

  // Whether a Set-Cookie value that came with the answer for `url` may be given to the engine
  // when the page is shown: its domain fits the address, a secure one came over https, and it
  // replaces no cookie the user has (same name, domain and path).
  bool MayApply(std::string_view set_cookie, std::string_view url) const;

 private:
  mutable std::mutex mutex_;
  std::vector<JarCookie> cookies_;
};

}  // namespace vorlane
