/*
 * Checks the probe that fills the Ex, date and size cells of the top list. ProbeUrl is run against
 * scripted web answers and ProbeFile against real temporary files, both under a fixed time zone
 * because the dates are shown in local time. The fixture then runs the probe command over a filled
 * list, pumps the fake UI until the work has ended and finds the results by row id, since sorting
 * moves rows but leaves their ids alone.
 */
#include "browser/harvest/page_probe.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include "browser/core/command_ids.h"
#include "browser/shell/support/model_fakes.h"
#include "common/date_time.h"
#include "platform/fake/fake_http_client.h"
#include "support/file_bytes.h"
#include "support/scoped_time_zone.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using testing_fakes::HeadlessVorlane;
using testing_fakes::ModelFakes;

// 23:30 GMT plus nine hours is 08:30 on the next day, so a date left in GMT would read 2026/12/02
// and fail the tests.
constexpr const char* kModified = "Wed, 02 Dec 2026 23:30:00 GMT";  // 12/03 in Tokyo

// A length of -1 stands for an answer that gives none, and without dated there is no Last-Modified
// header.
platform::FakeHttpAnswer Answer(long status, std::int64_t length, bool dated) {
  platform::FakeHttpAnswer a;
  a.status = status;
  a.content_length = length;
  if (dated) a.headers.push_back({"Last-Modified", kModified});
  return a;
}

TEST(ProbeUrlTest, SuccessGivesHeadersAnythingElseNon) {
  // In a POSIX zone text the sign is turned round: "JST-9" lies nine hours east of GMT.
  const testing_support::ScopedTimeZone tokyo("JST-9");
  auto web = std::make_shared<platform::FakeHttpScript>();
  web->Answer("http://127.0.0.1/live", Answer(200, 1234, true));
  web->Answer("http://127.0.0.1/nolength", Answer(200, -1, false));
  web->Answer("https://127.0.0.1/secure", Answer(204, 0, true));
  // This answer has a date and a length as well, yet the expected result is "-" and 0: headers
  // count only when the status is a success.
  web->Answer("http://127.0.0.1/gone", Answer(404, 10, true));
  platform::FakeHttpAnswer moved;
  moved.redirect_to = "http://127.0.0.1/live";
  web->Answer("http://127.0.0.1/moved", moved);
  platform::FakeHttpAnswer refused;
  refused.failure = platform::TransferErrorKind::kConnect;
  web->Answer("http://127.0.0.1/refused", refused);
  struct Case {
    const char* url;
    ProbeResult result;
  };
  // A missing length stays -1 and a missing date becomes "-", while any failure gives the one
  // fixed result NON, "-", 0. Status 204 counts as a success just as 200 does.
  const Case cases[] = {
      {"http://127.0.0.1/live", {"OK", "2026/12/03", 1234}},
      {"http://127.0.0.1/nolength", {"OK", "-", -1}},
      {"https://127.0.0.1/secure", {"OK", "2026/12/03", 0}},
      {"http://127.0.0.1/gone", {"NON", "-", 0}},
      {"http://127.0.0.1/moved", {"NON", "-", 0}},  // a redirect is not followed
      {"http://127.0.0.1/refused", {"NON", "-", 0}},
  };
  platform::FakeHttpClient client(web);
  for (const Case& c : cases) {
    EXPECT_EQ(ProbeUrl(client, c.url, {"proxy.local", 8080}, nullptr), c.result) << c.url;
  }
  const platform::FakeHttpRecord first = web->Records().front();
  EXPECT_EQ(first.method, platform::FakeHttpRecord::Method::kHead);
  EXPECT_TRUE(first.request.http_1_0);
  EXPECT_FALSE(first.request.follow_redirects);
  EXPECT_EQ(first.request.read_timeout, std::chrono::milliseconds(48000));
  // The page's own address is sent as the referer.
  EXPECT_EQ(first.request.referer, "http://127.0.0.1/live");
  EXPECT_EQ(first.request.user_agent, "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)");
  EXPECT_EQ(first.request.proxy_host, "proxy.local");
  EXPECT_EQ(first.request.proxy_port, 8080);
  // One request for each case: a followed redirect or a second try would raise the number.
  EXPECT_EQ(web->Records().size(), std::size(cases));
}

TEST(ProbeFileTest, AFileGivesItsTypeTimeAndSize) {
  const testing_support::ScopedTimeZone tokyo("JST-9");
  testing_support::TempDir dir;
  testing_support::WriteFile(dir / "Report.PDF", "12345");
  testing_support::WriteFile(dir / "README", "1");
  // The time is encoded and later shown in the same zone, so the clock reading comes back
  // unchanged as 04:05:06.
  const std::int64_t when = common::ToUnixTime(common::EncodeDateTime(2026, 12, 3, 4, 5, 6));
  for (const char* name : {"Report.PDF", "README"}) {
    // The two fields are the access and the modification time; both are set so that the expected
    // text does not depend on when the test runs.
    const utimbuf times{static_cast<time_t>(when), static_cast<time_t>(when)};
    ASSERT_EQ(::utime((dir / name).c_str(), &times), 0);
  }
  const std::string root = dir.path().string() + "/";
  struct Case {
    std::string path;
    ProbeResult result;
  };
  // The type is the lower-cased extension without its dot, and it is empty for README. A path that
  // is missing or a folder gives "ex" instead. Files show the time of day too, where web pages
  // show only the date.
  const Case cases[] = {
      {root + "Report.PDF", {"pdf", "2026/12/03 04:05:06", 5}},
      {root + "README", {"", "2026/12/03 04:05:06", 1}},
      {root + "missing.html", {"ex", "-", 0}},
      {root, {"ex", "-", 0}},  // a folder row
  };
  for (const Case& c : cases) EXPECT_EQ(ProbeFile(c.path), c.result) << c.path;
  // The scheme is compared without regard to case and only at the start, so a folder named http
  // inside a path does not count.
  EXPECT_TRUE(IsWebAddress("HTTPS://127.0.0.1/"));
  EXPECT_TRUE(IsWebAddress("http://127.0.0.1/"));
  EXPECT_FALSE(IsWebAddress("/home/u/http/a.html"));
}

class PageProbeTest : public ::testing::Test {
 protected:
  PageProbeTest() { vorlane_.Start(); }

  ListModel& Top() { return vorlane_.model.Lists().top; }
  // The Ex, 更新日 and 情報量 cells of the row with `id`.
  std::vector<std::string> ResultOf(const std::string& id) {
    // The row is looked up by id because its position changes with sorting. An id that is gone
    // gives an empty vector, so callers that index the result need the row to exist.
    for (std::size_t row = 0; row < Top().RowCount(); ++row) {
      if (Top().Cell(row, kTopId) == id) {
        return {Top().Cell(row, kTopEx), Top().Cell(row, kTopDate), Top().Cell(row, kTopSize)};
      }
    }
    return {};
  }
  void Probe() {
    vorlane_.model.Commands().Execute(cmd::kProbePages);
    ASSERT_TRUE(testing_fakes::PumpUntilListWorkEnded(vorlane_.model, fakes_.ui));
  }

  testing_support::TempDir home_;
  ModelFakes fakes_;
  // Takes references to fakes_ and the path of home_, so both must be declared above it.
  HeadlessVorlane vorlane_{fakes_, home_.path()};
};

TEST_F(PageProbeTest, EveryRowIsCheckedByItsIdAfterASortAndWrittenInPlace) {
  const testing_support::ScopedTimeZone tokyo("JST-9");
  fakes_.web->Answer("http://127.0.0.1/fav", Answer(200, 777, true));
  fakes_.web->Answer("https://127.0.0.1/tls", Answer(200, 5, false));
  TopListFill& fill = vorlane_.model.TopFill();
  fill.BeginList();
  // This row starts with a type and a size of its own, to show that the probe replaces old cells
  // and does not only fill empty ones.
  fill.AddRow(
      {.Url = "http://127.0.0.1/fav", .Url2 = "<fv>", .Ex = "html", .Size = 9, .FileName = "b"});
  fill.AddRow({.Url = "https://127.0.0.1/tls", .FileName = "c"});
  fill.AddRow({.Url = home_.path().string() + "/", .FileName = "a"});
  fill.AddRow({.Url = "http://127.0.0.1/dead", .FileName = "d"});
  fill.EndList();
  vorlane_.model.Sorter().ColumnClick(Top(), kTopFileName, true);  // a, b, c, d
  // Ids follow the order of filling, so the folder row, added third, has id 2. The sort by name
  // moves it to the front, and position and id now differ for the first three rows.
  ASSERT_EQ(Top().Cell(0, kTopId), "2");

  Probe();

  EXPECT_EQ(ResultOf("0"), (std::vector<std::string>{"OK", "2026/12/03", "777"}));  // not 9
  EXPECT_EQ(ResultOf("1"), (std::vector<std::string>{"OK", "-", "5"}));
  EXPECT_EQ(ResultOf("2"), (std::vector<std::string>{"ex", "-", "0"}));
  EXPECT_EQ(ResultOf("3"), (std::vector<std::string>{"NON", "-", "0"}));
  // The folder row is answered from disk and causes no request. The address with no scripted
  // answer is still asked for and ends as NON.
  EXPECT_EQ(fakes_.web->RequestedUrls(),
            (std::vector<std::string>{"http://127.0.0.1/fav", "https://127.0.0.1/tls",
                                      "http://127.0.0.1/dead"}));
  EXPECT_EQ(vorlane_.view.applied, FullLayout());
}

TEST_F(PageProbeTest, ARemovedRowIsSkippedAndAProxyPortThatIsNoNumberStartsNothing) {
  TopListFill& fill = vorlane_.model.TopFill();
  for (const char* url : {"http://127.0.0.1/a", "http://127.0.0.1/b"}) fill.AddRow({.Url = url});
  fill.EndList();
  fakes_.system.proxy_text = "proxy.local:80x";
  Probe();
  EXPECT_TRUE(fakes_.web->RequestedUrls().empty());
  EXPECT_EQ(ResultOf("0")[0], "-");  // as the list had it

  fakes_.system.proxy_text = "proxy.local:3128";
  fakes_.web->Answer("http://127.0.0.1/a", Answer(200, 1, false));
  // Position 1 holds the second address. Once it is removed, only the first may be requested,
  // although the fill had added both.
  Top().RemoveRow(1);
  Probe();
  EXPECT_EQ(fakes_.web->RequestedUrls(), std::vector<std::string>{"http://127.0.0.1/a"});
  EXPECT_EQ(fakes_.web->Records()[0].request.proxy_host, "proxy.local");
  EXPECT_EQ(ResultOf("0"), (std::vector<std::string>{"OK", "-", "1"}));
}

}  // namespace
}  // namespace vorlane
