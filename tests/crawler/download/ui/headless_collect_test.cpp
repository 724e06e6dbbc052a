// zarn --headless --collect, end to end: the program against a generated loopback site.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "crawler/download/integration/support/file_site_server.h"
#include "crawler/download/ui/support/zarn_process.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace zarn {
namespace {

using test_support::FilesBelow;
using test_support::Finished;
using test_support::RunZarn;
using test_support::ZarnBinary;

// Each test runs the zarn binary as a child process with a temporary home folder, then judges the
// run from outside by its exit status and captured output. The collecting tests first fill a site
// with files, and afterwards also compare the saved tree and, in places, the site's request log.
// The site must hold its files before RunZarn is called, and the log is read only once the process
// has ended. A test whose binary has not been built is skipped instead of failing.
TEST(HeadlessCollect, CollectsTheSitesWantedFilesAndReportsThem) {
  if (!std::filesystem::exists(ZarnBinary())) GTEST_SKIP() << "zarn is not built";
  // Chromium's sandbox will not start for root, as in many containers. The variable is set in the
  // test process itself, so it stays set for later tests run in the same process.
  if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  test_support::FileSiteServer site;
  // Collected by default: photos from 10,000 bytes and tunes ("mid") from 10,000 bytes.
  site.Put("a.jpg", std::string(30000, 'a'));
  // A wanted type, but 10 bytes is under the 10,000-byte minimum, so this file tests the size
  // limit alone.
  site.Put("small.jpg", std::string(10, 's'));
  site.Put("m.mid", std::string(12000, 'm'));
  // The opposite case to small.jpg: large enough at 50,000 bytes, but zip is not among the types
  // collected by default.
  site.Put("b.zip", std::string(50000, 'b'));
  // gone.jpg is linked but never put on the site, which makes it the one error expected in the
  // summary. The run must still exit with 0.
  site.Put("index.html",
           "<html><head><title>Site</title></head><body>"
           "<a href=\"a.jpg\">a</a> <a href=\"small.jpg\">s</a> <a href=\"m.mid\">m</a> "
           "<a href=\"b.zip\">b</a> <a href=\"gone.jpg\">gone</a></body></html>");
  testing_support::TempDir home;
  testing_support::TempDir down;
  const Finished run =
      RunZarn({"--home", home.path().string(), "--headless", "--collect", site.Url("/f/index.html"),
               "--threads", "2", "--tempo", "0", "--down", down.path().string()},
              home / "stderr.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  // One keyword folder, named after the page's title as the window's collect names it.
  std::vector<std::filesystem::path> keywords;
  for (const auto& entry : std::filesystem::directory_iterator(down.path())) {
    keywords.push_back(entry.path());
  }
  // Must be fatal: keywords[0] is read next and would be out of range if no folder had been made.
  ASSERT_EQ(keywords.size(), 1u);
  const std::string keyword = keywords[0].filename().string();
  EXPECT_EQ(keyword, "Site");
  // A saved name is the keyword, the file's stem, an underscore and the size in bytes, so a.jpg
  // becomes jpg/Sitea_30000.jpg. Comparing the whole list also proves that small.jpg and b.zip
  // were not saved.
  EXPECT_EQ(FilesBelow(keywords[0]), (std::vector<std::string>{"jpg/" + keyword + "a_30000.jpg",
                                                               "mid/" + keyword + "m_12000.mid"}));
  EXPECT_EQ(testing_support::ReadFile(keywords[0] / "jpg" / (keyword + "a_30000.jpg")),
            std::string(30000, 'a'));
  // The summary on stderr counts two files, a.jpg and m.mid. The next line expects one error, for
  // gone.jpg.
  EXPECT_NE(run.err.find("ファイル 2 件"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("エラー 1 件"), std::string::npos) << run.err;
  // The page read for its title is the crawl's first page: it is fetched once.
  const auto log = site.Log();
  // Requests of every method are counted, so an additional HEAD for the page would fail this as
  // well as a second GET.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const auto& entry) { return entry.target == "/f/index.html"; }),
            1);
  // No web engine ran: none of its lines, nor any of the graphics stack's.
  for (const char* word : {"GL", "WebEngine", "Chromium", "gpu", "sandbox"}) {
    EXPECT_EQ(run.err.find(word), std::string::npos) << word << "\n" << run.err;
  }
}

// zarn.ini's politeness holds: with "Robots" on, a file the site's robots.txt refuses is
// neither fetched nor collected, and the rest of the site is.
TEST(HeadlessCollect, ARobotsTxtIsHonouredWhenZarnIniSaysSo) {
  if (!std::filesystem::exists(ZarnBinary())) GTEST_SKIP() << "zarn is not built";
  test_support::FileSiteServer site;
  // Disallow matches by path prefix: /f/private covers /f/private.jpg but not /f/a.jpg.
  site.Put("robots.txt", "User-agent: *\nDisallow: /f/private\n");
  site.Put("a.jpg", std::string(30000, 'a'));
  // At 40,000 bytes this passes the type and size limits, so only the robots rule can explain its
  // absence.
  site.Put("private.jpg", std::string(40000, 'p'));
  site.Put("index.html",
           "<html><head><title>Site</title></head><body>"
           "<a href=\"a.jpg\">a</a> <a href=\"private.jpg\">p</a></body></html>");
  testing_support::TempDir home;
  testing_support::TempDir down;
  // Written before the run into the folder handed over as --home, which is where zarn looks for
  // its settings.
  testing_support::WriteFile(home / "zarn.ini", "[Setup]\r\nRobots=1\r\n");
  const Finished run =
      RunZarn({"--home", home.path().string(), "--headless", "--collect", site.Url("/f/index.html"),
               "--threads", "2", "--tempo", "0", "--down", down.path().string()},
              home / "stderr.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(FilesBelow(down.path()), (std::vector<std::string>{"jpg/Sitea_30000.jpg"}));
  // The log is checked as well as the disk, since a file fetched and then thrown away would leave
  // no trace in the folder.
  for (const auto& logged : site.Log()) {
    EXPECT_EQ(logged.target.find("private"), std::string::npos) << logged.method;
  }
}

// A UTF-8 page's raw non-ASCII links are requested as UTF-8 percent-encoding and collected
// under their own names into a download folder whose name CP932 cannot hold.
TEST(HeadlessCollect, RawUtf8LinksGoIntoAFolderNamedBeyondCp932) {
  if (!std::filesystem::exists(ZarnBinary())) GTEST_SKIP() << "zarn is not built";
  test_support::FileSiteServer site;
  const std::string photo = "\xe5\x86\x99\xe7\x9c\x9f";               // 写真
  const std::string hangul = "caf\xc3\xa9-\xed\x95\x9c\xea\xb5\xad";  // café-한국
  const std::string emoji = "\xf0\x9f\x98\x80";
  site.Put(photo + ".jpg", std::string(30000, 'p'));
  site.Put(hangul + emoji + ".jpg", std::string(20000, 'h'));
  site.Put("index.html", "<html><head><meta charset=\"utf-8\"><title>Pok\xc3\xa9mon " + emoji +
                             "</title></head><body><a href=\"" + photo + ".jpg\">p</a> <a href=\"" +
                             hangul + emoji + ".jpg\">h</a></body></html>");
  testing_support::TempDir home;
  testing_support::TempDir temp;
  const std::filesystem::path down = temp / hangul;
  // The folder has to exist before the run, because zarn refuses a missing download folder with
  // exit status 1.
  std::filesystem::create_directory(down);
  // The trailing slash on --down is deliberate: the files must still land directly under that
  // folder.
  const Finished run =
      RunZarn({"--home", home.path().string(), "--headless", "--collect", site.Url("/f/index.html"),
               "--tempo", "0", "--down", down.string() + "/"},
              home / "stderr.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> targets;
  for (const auto& logged : site.Log()) {
    if (logged.method == "GET") targets.push_back(logged.target);
  }
  // Each UTF-8 byte turns into one %XX group, so E5 86 99 is requested as %E5%86%99.
  EXPECT_NE(std::find(targets.begin(), targets.end(), "/f/%E5%86%99%E7%9C%9F.jpg"), targets.end());
  EXPECT_NE(
      std::find(targets.begin(), targets.end(), "/f/caf%C3%A9-%ED%95%9C%EA%B5%AD%F0%9F%98%80.jpg"),
      targets.end());
  // The keyword folder is named after the title, every character kept.
  ASSERT_TRUE(std::filesystem::is_directory(down / ("Pok\xc3\xa9mon " + emoji))) << run.err;
  const std::string keyword = "Pok\xc3\xa9mon " + emoji;
  // The expected order is by bytes: the "c" of the second name (0x63) sorts before the first
  // name's leading 0xE5.
  EXPECT_EQ(FilesBelow(down / keyword),
            (std::vector<std::string>{"jpg/" + keyword + hangul + emoji + "_20000.jpg",
                                      "jpg/" + keyword + photo + "_30000.jpg"}));
  // The escaped bytes spell ファイル, so this looks for the same file count as the first test's
  // summary.
  EXPECT_NE(run.err.find("\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab 2 "), std::string::npos)
      << run.err;
}

// The lines of a handed list that name files of a collected type are downloaded, besides the
// pages crawled; --json gives the summary to a script.
TEST(HeadlessCollect, AListDownloadsItsFilesAndJsonTellsTheSummary) {
  if (!std::filesystem::exists(ZarnBinary())) GTEST_SKIP() << "zarn is not built";
  test_support::FileSiteServer site;
  site.Put("direct.jpg", std::string(20000, 'd'));
  site.Put("skipped.zip", std::string(20000, 'z'));
  site.Put("p.jpg", std::string(25000, 'p'));
  site.Put("page.html", "<html><head><title>P</title></head><body><a href=\"p.jpg\">p</a>");
  testing_support::TempDir home;
  testing_support::TempDir down;
  const std::filesystem::path list = home / "urls.txt";
  // One line for each case: a page to crawl, a file of a collected type, and a file of a type that
  // is not collected. p.jpg is not listed and can only be reached through the page.
  testing_support::WriteFile(list, site.Url("/f/page.html") + "\n" + site.Url("/f/direct.jpg") +
                                       "\n" + site.Url("/f/skipped.zip") + "\n");
  const Finished run =
      RunZarn({"--home", home.path().string(), "--headless", "--list", list.string(), "--tempo",
               "0", "--down", down.path().string(), "--json"},
              home / "stderr.txt", home / "stdout.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(down.path())) {
    for (const std::string& name : FilesBelow(entry.path())) files.push_back(name);
  }
  // Directory iteration has no fixed order, so the names are sorted before being checked by
  // position.
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 2u) << run.err;
  EXPECT_NE(files[0].find("direct_20000.jpg"), std::string::npos) << files[0];
  EXPECT_NE(files[1].find("p_25000.jpg"), std::string::npos) << files[1];
  const std::string json = testing_support::ReadFile(home / "stdout.txt");
  // 45000 is 20,000 for direct.jpg plus 25,000 for p.jpg, and the skipped zip does not count as an
  // error. The match stops at "seconds" because its value differs from run to run.
  EXPECT_TRUE(json.starts_with("{\"files\":2,\"bytes\":45000,\"errors\":0,\"seconds\":")) << json;
  EXPECT_NE(json.find("\"exit_code\":0,\"exit_reason\":\"done\""), std::string::npos) << json;
}

TEST(HeadlessCollect, AUsageErrorEndsWithTwoAndARefusedRunWithOne) {
  if (!std::filesystem::exists(ZarnBinary())) GTEST_SKIP() << "zarn is not built";
  testing_support::TempDir home;
  // With --headless but neither --collect nor --list there is nothing to do, which counts as a
  // usage error.
  EXPECT_EQ(RunZarn({"--home", home.path().string(), "--headless"}, home / "e1").status, 2);
  const Finished refused = RunZarn({"--home", home.path().string(), "--headless", "--collect",
                                    "http://127.0.0.1:1/", "--down", (home / "missing").string()},
                                   home / "e2");
  EXPECT_EQ(refused.status, 1);
  // Status 1 alone would not tell why the run was refused; this message names the missing download
  // folder as the reason.
  EXPECT_NE(refused.err.find("DL先フォルダが存在しません"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace zarn
