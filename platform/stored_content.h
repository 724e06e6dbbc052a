#pragma once

#include <optional>
#include <string>

#include "platform/web_view.h"

namespace platform {

// An image the program keeps for its address.
struct StoredImage {
  std::string content_type;
  std::string content;
};

// What the program keeps of pages and images fetched ahead of the user, as the web engine asks
// for it: a page view looks for a page before it loads an address, and the engine's profile
// for an image before it requests one. Addresses are fully percent-encoded. Any thread; the
// implementation outlives the engine objects it is installed into.
class StoredContent {
 public:
  virtual ~StoredContent() = default;
  // The page to show for `url`, when one is kept and recent enough to be shown.
  virtual std::optional<StoredPage> FindPage(const std::string& url) const = 0;
  // Whether the image kept for `url` may answer the engine's load of it by the top-level page
  // `page_url` from a frame of origin `initiator` ("scheme://host[:port]", "" when unknown).
  // Cheap: no content is read.
  virtual bool ServesImage(const std::string& url, const std::string& page_url,
                           const std::string& initiator) const = 0;
  virtual std::optional<StoredImage> FindImage(const std::string& url) const = 0;
};

}  // namespace platform
