#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "browser/prefetch/page_store.h"
#include "platform/stored_content.h"

namespace vorlane {

// The page store as the web engine consults it: a page or image is served from the store while
// it was written within the last ten minutes (older ones load from their server as usual). A
// list address that was redirected finds the page under the address it ended at. Any thread.
class StoreServedContent : public platform::StoredContent {
 public:
  static constexpr std::chrono::minutes kServedFor{10};

  explicit StoreServedContent(std::shared_ptr<const PageStore> store) : store_(std::move(store)) {}

  std::optional<platform::StoredPage> FindPage(const std::string& url) const override;
  bool HasImage(const std::string& url) const override;
  std::optional<platform::StoredImage> FindImage(const std::string& url) const override;

 private:
  bool Recent(const StoreEntry& entry) const;
  std::optional<StoreEntry> RecentImage(const std::string& url) const;

  std::shared_ptr<const PageStore> store_;
};

}  // namespace vorlane
