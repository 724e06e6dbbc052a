#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "browser/lists/list_model.h"
#include "browser/lists/navigation/list_navigation_host.h"
#include "common/proxy_address.h"
#include "platform/background_task.h"
#include "platform/http_client.h"
#include "platform/system.h"
#include "platform/ui_thread.h"

namespace vorlane {

// What one check found, for the Ex, 更新日 and 情報量 cells.
struct ProbeResult {
  std::string status;
  std::string date;
  std::int64_t size = 0;
  bool operator==(const ProbeResult&) const = default;
};

// Whether the probe asks a server about `address` rather than looking for a file: it holds
// "http:/" or "https:/", letter case ignored.
bool IsWebAddress(const std::string& address);

// `ProbeUrl`: a HEAD request (HTTP/1.0, no redirects followed, 48 s read time-out) with a
// client of the caller's thread. A success status gives "OK", the Last-Modified date in the
// short date form ("-" without one) and the Content-Length (-1 without one); anything else,
// a redirect included, gives "NON", "-" and 0.
ProbeResult ProbeUrl(platform::HttpClient& client, const std::string& url,
                     const common::ProxyAddress& proxy, const std::atomic<bool>* stop);
// `ProbeFile`: a file found gives its type in lower case (the text after the last "." of its
// name), its last-write time and its size; anything else gives "ex", "-" and 0.
ProbeResult ProbeFile(const std::string& path);

// The page probe `ProbeTopList` with its worker `Hpchk` (below normal priority): every row
// of the Top list, in the order of the IDs the list had when it started, is checked without
// being opened, and the result written into the row with that ID. The worker reads and writes
// the list only through synchronised calls. UI thread only; what it is given is borrowed.
class PageProbe {
 public:
  struct Parts {
    ListModel& top;
    ListNavigationHost& host;
    platform::System& system;
    platform::HttpClientFactory& http;
    platform::UiThread& ui;
    platform::BackgroundTasks& list_work;  // a new Top list stops the probe
  };
  explicit PageProbe(Parts parts);

  void ProbeTopList();

 private:
  Parts p_;
  // Set when the probe started last is replaced by a new one, which stops it.
  std::shared_ptr<std::atomic<bool>> replaced_;
};

}  // namespace vorlane
