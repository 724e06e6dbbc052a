/*
 * Checks the addresses of the Top list one by one on a worker and writes status, date and size
 * back into the rows. For each ID the worker fetches the address in a synchronised call, does the
 * slow check on its own thread, then looks the row up again in a second call to store the result.
 * A run ends when its task is stopped or when a newer run sets its flag. Both are tested between
 * the steps and once more on the UI thread before the list is touched.
 */
#include "browser/harvest/page_probe.h"

#include <sys/stat.h>

#include <chrono>
#include <optional>

#include "browser/lists/top_row.h"
#include "common/cp932_text.h"
#include "common/date_time.h"
#include "common/file_io.h"
#include "common/text_helpers.h"
#include "platform/call_unless_stopped.h"
#include "platform/thread_priority.h"

namespace vorlane {
namespace {

constexpr std::chrono::milliseconds kProbeTimeout{48000};
constexpr const char* kProbeUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)";

const ProbeResult kNotReached{"NON", "-", 0};
const ProbeResult kNoFile{"ex", "-", 0};

std::optional<std::size_t> FirstRowWithId(const ListModel& top, const std::string& id) {
  for (std::size_t row = 0; row < top.RowCount(); ++row) {
    if (top.Cell(row, kTopId) == id) return row;
  }
  return std::nullopt;
}

// Searches from the end, so for a repeated ID it gives the last row where `FirstRowWithId` gives
// the first. The counter runs from the row count down to 1 and is used less one, because an
// unsigned index cannot pass below 0.
std::optional<std::size_t> LastRowWithId(const ListModel& top, const std::string& id) {
  for (std::size_t row = top.RowCount(); row > 0; --row) {
    if (top.Cell(row - 1, kTopId) == id) return row - 1;
  }
  return std::nullopt;
}

}  // namespace

bool IsWebAddress(const std::string& address) {
  return common::ContainsNoCase(address, "http:/") || common::ContainsNoCase(address, "https:/");
}

ProbeResult ProbeUrl(platform::HttpClient& client, const std::string& url,
                     const common::ProxyAddress& proxy, const std::atomic<bool>* stop) {
  platform::HttpRequest request;
  request.url = url;
  // A redirect therefore comes back as itself, and its 3xx status fails the range test below.
  request.follow_redirects = false;
  request.http_1_0 = true;
  request.read_timeout = kProbeTimeout;
  request.connect_timeout = kProbeTimeout;
  request.proxy_host = proxy.host;
  request.proxy_port = proxy.port;
  request.user_agent = kProbeUserAgent;
  request.referer = url;
  request.stop = stop;
  const platform::HttpResult result = client.Head(request);
  const long status = result.response.status;
  if (!result.ok() || status < 200 || status >= 300) return kNotReached;
  // With -1 for an unknown length, a page that really reports 0 bytes stays distinct.
  ProbeResult found{"OK", "-", result.response.content_length.value_or(-1)};
  const std::optional<common::DateTime> modified =
      common::ParseHttpDate(result.response.last_modified);
  if (modified && !modified->IsZero()) found.date = common::FormatShortDate(*modified);
  return found;
}

ProbeResult ProbeFile(const std::string& path) {
  struct stat st {};
  const std::filesystem::path file = common::PathFromCp932(path);
  // `stat` follows symbolic links, so a link to a folder counts as a folder. The mode is read only
  // after the call succeeded.
  if (::stat(file.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return kNoFile;
  const std::string name = common::PathToCp932(file.filename());
  const std::size_t dot = name.rfind('.');
  // Widened to 64 bits before the multiplication: 2 s and 500 ns give 2000000500.
  const std::int64_t ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 +
                          static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  const common::DateTime written = common::FileTimeToDateTime(common::FileTime{ns});
  // "a.tar.GZ" gives "gz" and ".profile" gives "profile"; a name without a dot, or ending in one,
  // gives an empty type.
  return {dot == std::string::npos ? std::string() : common::LowerCase(name.substr(dot + 1)),
          common::FormatShortDate(written) + " " + common::FormatLongTime(written),
          static_cast<std::int64_t>(st.st_size)};
}

PageProbe::PageProbe(Parts parts) : p_(parts) {}

void PageProbe::ProbeTopList() {
  if (p_.host.PaneWidth() <= kHiddenPaneWidth || p_.host.TopColumnWidth(kTopUrl) == 0) {
    p_.host.ApplyLayout(FullLayout());
  }
  if (replaced_) replaced_->store(true);  // a running probe writes nothing more
  const std::optional<common::ProxyAddress> proxy =
      common::SplitProxy(common::SystemProxy("http", p_.system.ProxyText()));
  // The earlier probe has been told to end by now, even when no new one starts.
  if (!proxy) return;
  // Each run has a flag of its own, held by the worker as well. Putting a new one into `replaced_`
  // neither frees the old flag under its worker nor clears it.
  auto replaced = std::make_shared<std::atomic<bool>>(false);
  replaced_ = replaced;
  p_.list_work.RemoveEnded();
  p_.list_work.Start("Hpchk", [this, &ui = p_.ui, &http = p_.http, proxy = *proxy,
                               replaced](const platform::StopToken& stop) {
    platform::LowerCurrentThreadPriority();
    const auto stopped = [&] { return stop.StopRequested() || replaced->load(); };
    const auto main = [&](const std::function<void()>& fn) {
      // `ProbeTopList` sets the flag on the UI thread, where this function also runs, so a
      // replacement cannot come between the test and the write.
      return platform::CallUnlessStopped(ui, stop, [&] {
        if (!stopped()) fn();
      });
    };
    // Stays 0 when the call is skipped, and the loop then does nothing. Rows added after this
    // count are not checked.
    std::size_t rows = 0;
    main([&] { rows = p_.top.RowCount(); });
    for (std::size_t id = 0; id < rows && !stopped(); ++id) {
      const std::string id_text = std::to_string(id);
      std::optional<std::string> address;
      main([&] {  // `FetchAddress`
        if (const std::optional<std::size_t> row = FirstRowWithId(p_.top, id_text)) {
          address = p_.top.Cell(*row, kTopUrl);
        }
      });
      // No row has this ID any more, or the run is ending; in the second case the loop condition
      // leaves the loop.
      if (!address || stopped()) continue;
      ProbeResult result;
      if (IsWebAddress(*address)) {
        const std::unique_ptr<platform::HttpClient> client = http.Create();  // one per check
        result = ProbeUrl(*client, *address, proxy, stop.Flag());
      } else {
        result = ProbeFile(*address);
      }
      main([&] {  // `WriteResult`
        // Looked up afresh, because rows may have moved or gone while the check ran.
        if (const std::optional<std::size_t> row = LastRowWithId(p_.top, id_text)) {
          p_.top.SetCell(*row, kTopEx, result.status);
          p_.top.SetCell(*row, kTopDate, result.date);
          p_.top.SetCell(*row, kTopSize, std::to_string(result.size));
        }
      });
    }
  });
}

}  // namespace vorlane
