#include "browser/prefetch/store_served_content.h"

#include "common/cp932_text.h"
#include "common/url.h"

namespace vorlane {

namespace {

bool IsPage(const StoreEntry& entry) {
  // Without a content type from the server, the extension of the address decides.
  if (entry.content_type.empty()) {
    const std::string type = common::PageExt(entry.url);
    return type == "htm" || type == "html" || type == "shtml";
  }
  return common::SameTextNoCase(entry.content_type, "text/html") ||
         common::SameTextNoCase(entry.content_type, "application/xhtml+xml");
}

bool IsImage(const StoreEntry& entry) {
  if (entry.content_type.empty()) {
    const std::string type = common::PageExt(entry.url);
    return type == "gif" || type == "jpg" || type == "png" || type == "jepg";
  }
  return entry.content_type.starts_with("image/");
}

}  // namespace

bool StoreServedContent::Recent(const StoreEntry& entry) const {
  const std::int64_t age = store_->Clock().NowUnixMs() - entry.written_ms;
  // A negative age, as after the clock was set back, is not recent. The limit is inclusive: 600000
  // ms passes, 600001 ms does not.
  return age >= 0 && age <= std::chrono::milliseconds(kServedFor).count();
}

std::optional<StoreEntry> StoreServedContent::RecentPage(const std::string& url) const {
  std::optional<StoreEntry> entry = store_->LookUp(url);
  if (entry && entry->IsAlias()) {
    if (!Recent(*entry)) return std::nullopt;
    entry = store_->LookUp(entry->final_url);
  }
  if (!entry || entry->IsAlias() || !IsPage(*entry) || !Recent(*entry)) return std::nullopt;
  return entry;
}

bool StoreServedContent::HasPage(const std::string& url) const {
  return RecentPage(url).has_value();
}

std::optional<platform::StoredPage> StoreServedContent::FindPage(const std::string& url) const {
  const std::optional<StoreEntry> entry = RecentPage(url);
  if (!entry) return std::nullopt;
  std::optional<std::string> content = store_->ReadContent(*entry);
  if (!content) return std::nullopt;
  std::vector<std::string> cookies = entry->cookies;
  if (user_cookies_) {
    std::erase_if(cookies, [&](const std::string& set_cookie) {
      return !user_cookies_->MayApply(set_cookie, entry->url);
    });
  }
  return platform::StoredPage{.url = entry->url,
                              .content = std::move(*content),
                              .charset = entry->charset,
                              .verified = entry->verified,
                              .cookies = std::move(cookies)};
}

std::optional<StoreEntry> StoreServedContent::RecentImage(const std::string& url) const {
  std::optional<StoreEntry> entry = store_->LookUp(url);
  if (!entry || entry->IsAlias() || !IsImage(*entry) || !Recent(*entry)) return std::nullopt;
  return entry;
}

bool StoreServedContent::ServesImage(const std::string& url, const std::string& page_url,
                                     const std::string& initiator) const {
  const std::optional<StoreEntry> entry = RecentImage(url);
  if (!entry || entry->kept_for.empty() || entry->kept_for != page_url) return false;
  const std::string origin = common::UrlOrigin(entry->url);
  return !origin.empty() && origin == common::UrlOrigin(page_url) &&
         origin == common::UrlOrigin(initiator);
}

std::optional<platform::StoredImage> StoreServedContent::FindImage(const std::string& url) const {
  const std::optional<StoreEntry> entry = RecentImage(url);
  if (!entry) return std::nullopt;
  std::optional<std::string> content = store_->ReadContent(*entry);
  if (!content) return std::nullopt;
  return platform::StoredImage{entry->content_type, std::move(*content)};
}

}  // namespace vorlane
