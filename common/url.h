#pragma once

#include <string>
#include <string_view>

namespace common {

// Textual URL operations shared by both programs. They work on the text itself, not as a
// general URL parser. Pure; callable from any thread.

// The URL up to and including its last "/" or ":"; empty when it has neither.
std::string UrlDir(std::string_view url);
// For a URL beginning "http://" (exact case), the text after it up to the next "/"; else "".
std::string UrlHost(std::string_view url);
// Joins a relative link (no scheme) onto the URL of the page that holds it: an empty link
// gives the base; "/x" goes onto the host; leading "../" and "./" are stripped (each "../"
// drops one directory, never the host) and the rest goes onto the base's directory. The
// result uses "https" for an "https://" base and "http" for every other. A base with nothing
// after its host (http://H, http://H:8080) joins as if its path were "/". Callers pass
// absolute links on unchanged; a link with a scheme gives a meaningless result.
std::string UrlJoin(std::string_view base, std::string_view link);
// The link type: "html", "ex", or the lower-case extension.
std::string UrlExt(std::string_view url);
// The page type that decides prefetching: "html" or the lower-case extension.
std::string PageExt(std::string_view url);
// The type of a local path: "dir" (ends in "/" or a "\" of its own), "ex", or the lower-case
// extension.
std::string FileExt(std::string_view path);

// The document name of a URL as a URI parser splits it: the last segment of the path, without
// query and fragment, still percent-encoded (an encoded "%2F" stays inside the name). Empty
// when the path is empty or ends in "/". A URL without "scheme://" is read as a bare path.
std::string_view UrlDocumentName(std::string_view url);

// The origin of an http or https address as the web compares origins: the scheme and host in
// lower case and the port unless it is the scheme's default ("https://h.jp:8443"); "" for any
// other address.
std::string UrlOrigin(std::string_view url);

// The host and "/" of a link-anonymising redirect service. Links through it read scheme + this
// prefix + the target without its scheme, so removing the prefix leaves the direct link.
inline constexpr std::string_view kRedirectServicePrefix = "ime.nu/";

}  // namespace common
