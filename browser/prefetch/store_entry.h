#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorlane {

// What the page store keeps of one address. Times are wall-clock milliseconds since 1970.
struct StoreEntry {
  std::string url;           // the address the entry is found by
  std::string file;          // the content's file name in the store's folder ("" for an alias)
  std::string content_type;  // as the server sent it, without parameters
  std::string charset;       // the code set of a page ("" for an image)
  std::string final_url;     // where the fetch ended after redirects; an alias points there
  std::int64_t written_ms = 0;
  std::int64_t expiry_ms = 0;
  std::int64_t last_modified_ms = 0;
  bool sticky = false;               // kept when the store makes room, until no other entry is left
  bool verified = false;             // fetched over https with the certificate checked
  std::int64_t size = 0;             // bytes of the content file
  std::vector<std::string> cookies;  // the Set-Cookie values the fetch received
  std::string kept_for;  // an image: the page it was fetched for; it is served to it only

  bool IsAlias() const { return file.empty(); }
  bool operator==(const StoreEntry&) const = default;
};

}  // namespace vorlane
