#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "browser/prefetch/cookie_jar.h"
#include "browser/prefetch/page_store.h"
#include "platform/stored_content.h"

namespace vorlane {

// The page store as the web engine consults it: a page or image is served from the store while
// it was written within the last ten minutes (older ones load from their server as usual). A
// list address that was redirected finds the page under the address it ended at. An image is
// served only to the page it was kept for, loaded by that page's own origin, and only when it
// is of that origin: the engine shows served bytes to scripts as readable as its own, so a
// copy of another site's image would hand its pixels to the page. Any thread.
class StoreServedContent : public platform::StoredContent {
 public:
  static constexpr std::chrono::minutes kServedFor{10};

  // With `user_cookies`, a page's cookies go to the engine only where they replace none of the
  // user's and the engine would have taken them from the page's own answer.
  explicit StoreServedContent(std::shared_ptr<const PageStore> store,
                              std::shared_ptr<const CookieJar> user_cookies = nullptr)
      : store_(std::move(store)), user_cookies_(std::move(user_cookies)) {}

  std::optional<platform::StoredPage> FindPage(const std::string& url) const override;
  // Whether FindPage would give a page (cheap: no content is read).
  bool HasPage(const std::string& url) const;
  bool ServesImage(const std::string& url, const std::string& page_url,
                   const std::string& initiator) const override;
  std::optional<platform::StoredImage> FindImage(const std::string& url) const override;

 private:
  bool Recent(const StoreEntry& entry) const;
  std::optional<StoreEntry> RecentPage(const std::string& url) const;
  std::optional<StoreEntry> RecentImage(const std::string& url) const;

  std::shared_ptr<const PageStore> store_;
  std::shared_ptr<const CookieJar> user_cookies_;
};

}  // namespace vorlane
