#include "browser/prefetch/prefetch_thread.h"

#include <charconv>
#include <fstream>

#include "browser/prefetch/image_scan.h"
#include "common/codeset.h"
#include "common/cp932_text.h"
#include "common/url.h"

namespace vorlane {

namespace {

bool IsWebAddress(const std::string& url) {
  return common::SameTextNoCase(url.substr(0, 7), "http://") ||
         common::SameTextNoCase(url.substr(0, 8), "https://");
}

// Where a Location header leads from `url`: an absolute address as it stands, a
// scheme-relative one with the scheme of `url`, any other joined onto `url`.
std::string RedirectTarget(const std::string& url, const std::string& location) {
  const std::size_t colon = location.find("://");
  if (colon != std::string::npos && location.find_first_of("/?#") > colon) return location;
  if (location.starts_with("//")) return url.substr(0, url.find(':') + 1) + location;
  return common::UrlJoin(url, location);
}

bool IsPageType(const std::string& type) {
  return type == "htm" || type == "html" || type == "shtml";
}

// Text with no leading number, or one too large for an int, leaves 0; "8080x" gives 8080.
int PortNumber(const std::string& text) {
  int port = 0;
  std::from_chars(text.data(), text.data() + text.size(), port);
  return port;
}

std::string MediaType(const std::string& content_type) {
  // "text/html; charset=utf-8" gives "text/html"; without a ";" find returns npos and the whole
  // text is kept.
  return common::Trim(content_type.substr(0, content_type.find(';')));
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the state returned below covers a write that fails late, such
  // as on a full disk.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

PrefetchThread::PrefetchThread(PrefetchThreadSettings settings, PrefetchShared shared,
                               const platform::StopToken& stop)
    : settings_(std::move(settings)), shared_(std::move(shared)), stop_(stop) {}

void PrefetchThread::Run() {
  current_url_ = shared_.steps->TakeNextUrl();
  stop_.WaitUnlessStopped(settings_.take_pause);
  while (!Stopped() && shared_.store->Usable()) {
    if (!current_url_.empty()) {
      FetchPage();
      if (!settings_.text_only) FetchImages();
      current_url_.clear();
    }
    current_url_ = shared_.steps->TakeNextUrl();
    stop_.WaitUnlessStopped(settings_.take_pause);
    if (!current_url_.empty()) {
      page_body_.clear();
      current_src_.clear();
      continue;
    }
    if (!Stopped()) stop_.WaitUnlessStopped(settings_.idle_wait);
  }
}

bool PrefetchThread::IsFreshInCache(const std::string& url) const {
  const std::optional<StoreEntry> entry = shared_.store->LookUp(url);
  return entry && entry->expiry_ms > shared_.store->Clock().NowUnixMs();
}

platform::HttpRequest PrefetchThread::Request(const std::string& url, const std::string& referer) {
  platform::HttpRequest request;
  request.url = url;
  request.follow_redirects = true;
  request.read_timeout = settings_.read_timeout;
  if (!settings_.proxy_host.empty()) {
    request.proxy_host = settings_.proxy_host;
    request.proxy_port = PortNumber(settings_.proxy_port);
  }
  request.user_agent = shared_.user_agent.empty() ? kUserAgent : shared_.user_agent;
  request.referer = referer;
  if (shared_.cookies) {
    const std::string cookies =
        shared_.cookies->CookieHeaderFor(url, shared_.store->Clock().NowUnixMs() / 1000);
    if (!cookies.empty()) request.extra_headers.push_back({"Cookie", cookies});
  }
  request.max_memory_body = kPageCapBytes;
  request.stop = stop_.Flag();
  request.on_progress = [this](std::int64_t so_far, std::int64_t) {
    return TransferProgress(so_far);
  };
  return request;
}

bool PrefetchThread::TransferProgress(std::int64_t bytes) {
  if (Stopped()) return false;  // the client closes its socket
  work_count_ = bytes;
  if (shared_.steps->GaugeShowing()) stop_.WaitUnlessStopped(settings_.loading_pause);
  shared_.steps->ShowWorkCount(work_count_);
  return !Stopped();
}

void PrefetchThread::Commit(const std::filesystem::path& file, const std::string& url,
                            const platform::HttpResponse& response, const std::string& charset,
                            const std::string& kept_for) {
  const std::int64_t now = shared_.store->Clock().NowUnixMs();
  StoreEntry entry;
  entry.url = url;
  entry.content_type = MediaType(response.content_type);
  entry.charset = charset;
  entry.final_url = url;
  entry.kept_for = kept_for;
  entry.written_ms = now;
  entry.expiry_ms = now;
  entry.last_modified_ms = now;
  entry.sticky = true;
  // The client checks every certificate against the system's store; a fetch that got here
  // over https was verified.
  entry.verified = url.starts_with("https://");
  for (const platform::HttpHeader& header : response.headers) {
    if (common::SameTextNoCase(header.name, "Set-Cookie")) entry.cookies.push_back(header.value);
  }
  shared_.store->CommitEntry(file, std::move(entry));
}

void PrefetchThread::FetchPage() {
  page_body_.clear();
  if (IsFreshInCache(current_url_) || !IsPageType(common::PageExt(current_url_))) return;
  const std::string requested = current_url_;
  // Redirects are followed here, so that each address gets its own cookies.
  std::unique_ptr<platform::HttpClient> client = shared_.http->Create();
  platform::HttpResult result;
  for (int redirects = 0;; ++redirects) {
    platform::HttpRequest request = Request(current_url_, "http://");
    request.follow_redirects = false;
    result = client->Get(request);
    if (!result.ok()) {
      page_body_.clear();
      return;
    }
    const long status = result.response.status;
    if (status < 300 || status >= 400 || result.response.location.empty()) break;
    const std::string next = RedirectTarget(current_url_, result.response.location);
    if (redirects >= kMaxRedirects || !IsWebAddress(next)) return;
    current_url_ = next;
  }
  page_body_ = std::move(result.response.body);
  if (page_body_.empty()) return;
  const std::optional<std::filesystem::path> file =
      shared_.store->CreateEntry(current_url_, common::PageExt(current_url_));
  if (!file) return;
  if (!WriteFile(*file, page_body_)) {
    shared_.store->DiscardFile(*file);
    return;
  }
  const std::string named = common::ContentTypeCharset(result.response.content_type);
  Commit(*file, current_url_, result.response,
         std::string(common::CodeSetLabel(common::DetectCodeSet(page_body_, named))));
  // The address the list holds finds the page under the address it ended at.
  if (current_url_ != requested) shared_.store->CommitAlias(requested, current_url_);
}

void PrefetchThread::FetchImages() {
  if (!WantsImageScan(page_body_)) return;
  const std::string body = std::move(page_body_);
  page_body_.clear();
  ScanImageAddresses(body, current_url_, [this](const std::string& address) {
    if (Stopped()) return false;
    current_src_ = address;
    FetchImage(address);
    return !Stopped();
  });
}

void PrefetchThread::FetchImage(const std::string& address) {
  // The engine shows a kept image to scripts as readable as the page's own, so only images of
  // the page's own site are kept, and only for that page.
  const std::string origin = common::UrlOrigin(current_url_);
  if (Stopped() || origin.empty() || common::UrlOrigin(address) != origin ||
      IsFreshInCache(address)) {
    return;
  }
  const std::optional<std::filesystem::path> file =
      shared_.store->CreateEntry(address, common::PageExt(address));
  if (!file) return;
  platform::HttpRequest request = Request(address, current_url_);
  request.on_progress = [this](std::int64_t so_far, std::int64_t) {
    return so_far <= kImageCapBytes && TransferProgress(so_far);
  };
  std::string came_from = address;
  bool left_site = false;
  request.on_redirect = [&](const std::string& new_url) {
    came_from = new_url;
    left_site = left_site || common::UrlOrigin(new_url) != origin;
  };
  const platform::HttpResult result =
      shared_.http->Create()->GetToFile(request, platform::FileTarget{*file, 0});
  if (result.ok() && !left_site) {
    // Kept under the address its bytes came from, never under the one that redirected there.
    Commit(*file, came_from, result.response, {}, current_url_);
  } else {
    shared_.store->DiscardFile(*file);
  }
}

}  // namespace vorlane
