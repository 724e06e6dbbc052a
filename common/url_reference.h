#pragma once

#include <string>
#include <string_view>

namespace common {

// Resolves a link as a browser does when it reads an href or src from a page: `reference` as
// written in the page (UTF-8), against `base`, the absolute address of the page (or of its
// <base>). Blanks and control characters around the reference and tabs and line breaks inside
// it are dropped; for http, https, ftp and file a "\" counts as "/". A relative reference is
// joined by the standard rules (dot segments removed); the result is fully percent-encoded
// ASCII: bytes beyond ASCII, blanks and quotes are escaped with upper-case digits, escapes
// already there stay. The scheme and host are lower-cased and a default port dropped. A
// reference with a scheme of another kind ("mailto:", "javascript:") comes back as written,
// only escaped. Empty when the base is not absolute and the reference is relative. Pure; any
// thread.
std::string ResolveUrlReference(std::string_view base, std::string_view reference);

}  // namespace common
