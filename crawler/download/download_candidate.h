#pragma once

#include <string>
#include <string_view>

namespace zarn {

// One entry of CandidateList split as the download worker uses it. Texts are CP932; the URL is
// percent-encoded ASCII and its parts are taken from the text without decoding, so "%2F" in a
// file name never becomes a separator.
struct DownloadCandidate {
  std::string url;          // the entry before its first ","
  std::string explanation;  // the entry after it, whole characters of at most 190 bytes
  std::string protocol;     // the scheme, as written ("http", "ftp", ...)
  std::string host;         // without user, password and port
  int port = 0;             // 0 when the URL names none
  std::string path;         // the folder of the file: "/" up to and including the last "/"
  std::string document;     // the last path segment, without query and fragment
  std::string extension;    // the document after its last "."; empty when it has none
};

inline constexpr std::size_t kExplanationBytes = 190;

// Pure; any thread.
DownloadCandidate ParseCandidate(std::string_view entry);

}  // namespace zarn
