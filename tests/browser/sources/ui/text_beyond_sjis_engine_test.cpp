// Text beyond Shift_JIS through vorlane on the real engine: a UTF-8 list file opens at UTF-8
// percent-encoded addresses, titles keep every character in the Mid list and the page's
// caption, and saved lists write them as character references that read back.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <algorithm>
#include <filesystem>

#include "browser/core/command_ids.h"
#include "browser/lists/top_row.h"
#include "browser/pages/ui/qt_page_frame.h"
#include "browser/sources/ui/support/search_window.h"
#include "common/codeset.h"
#include "common/file_io.h"
#include "platform/qt/qt_text.h"
#include "support/file_bytes.h"

namespace vorlane {
namespace {

using testing_search::SearchWindow;
using testing_search::WaitUntil;

// café/😀 and a title with characters CP932 lacks, in UTF-8.
const std::string kPath = "/caf\xc3\xa9/\xf0\x9f\x98\x80.html";
const std::string kWirePath = "/caf%C3%A9/%F0%9F%98%80.html";
const std::string kTitle =
    "Pok\xc3\xa9mon \xf0\x9f\x98\x80 \xf0\xa0\xae\xb7 \xe2\x80\x93 \xe2\x91\xa0";

class TextBeyondSjisEngineTest : public SearchWindow {};

TEST_F(TextBeyondSjisEngineTest, AUtf8ListOpensAtUtf8AddressesAndEveryTitleCharacterStays) {
  server_.Serve(kPath, "<html><head><meta charset=\"utf-8\"><title>" + kTitle +
                           "</title></head><body>ok</body></html>");
  testing_support::WriteFile(home_ / "utf8.csv",
                             "\"" + Url(kPath.c_str()) + "\",\"" + kTitle + "\"\r\n");
  Start();
  model_.Files().ListFileOpen("utf8.csv");
  ASSERT_EQ(Urls(), std::vector<std::string>{Url(kWirePath.c_str())});
  const std::string title = common::Utf8ToCp932(kTitle);
  EXPECT_EQ(model_.Lists().top.Cell(0, kTopFileName), title);

  model_.Pages().UrlNav(model_.Lists().top.Cell(0, kTopUrl));
  ASSERT_TRUE(WaitUntil([&] {
    const ListModel& mid = model_.Lists().mid;
    return !mid.Empty() && mid.Cell(mid.RowCount() - 1, kMidFileName) == title;
  }));
  const std::vector<std::string> targets = server_.Targets();
  EXPECT_NE(std::find(targets.begin(), targets.end(), kWirePath), targets.end());
  auto& frame = static_cast<QtPageFrame&>(model_.Pages().Active()->Frame());
  EXPECT_EQ(frame.SubWindow()->windowTitle().toStdString(), kTitle);

  // The Mid list saved: CP932 with the references, the address as it was sent.
  const std::filesystem::path mid_file = home_ / "mid.csv";
  fakes_.dialogs.path_answers.push_back(mid_file);
  model_.Commands().SetEnabled(cmd::kSaveMidList, true);
  ASSERT_TRUE(model_.Commands().Execute(cmd::kSaveMidList));
  const std::string saved = testing_support::ReadFile(mid_file);
  EXPECT_NE(saved.find("\"" + Url(kWirePath.c_str()) + "\",\"" + title + "\""), std::string::npos)
      << saved;
  EXPECT_NE(saved.find("&#x1F600;"), std::string::npos) << saved;

  // A quick save of the Top list and its reopening keep every title character.
  ASSERT_TRUE(model_.Commands().Execute(cmd::kQuickSave));
  const std::filesystem::path quick = home_ / "Listdata" / ("L_" + kTitle + ".csv");
  ASSERT_TRUE(std::filesystem::exists(quick));
  model_.Files().ListFileOpen(common::PathToCp932(quick));
  EXPECT_EQ(model_.Lists().top.Cell(0, kTopFileName), title);
  EXPECT_EQ(platform::QStringFromCp932(model_.Lists().top.Cell(0, kTopFileName)).toStdString(),
            kTitle);
}

TEST_F(TextBeyondSjisEngineTest, HarvestedLinksKeepTheirCharactersAndThePageQueryCodeSet) {
  // A Shift_JIS page: raw links beyond ASCII, one with a query in the page's code set.
  server_.Serve("/sjis.html",
                "<html><head><title>s</title></head><body><a href=\"/caf\xc3\xa9/x.html\">a</a>"
                "<a href=\"/s?q=\x8a\xbf\">b</a><a href=\"/w/&#x7B80;.html\">c</a></body></html>",
                "text/html; charset=Shift_JIS");
  Start();
  model_.Pages().UrlNav(Url("/sjis.html"));
  ASSERT_TRUE(WaitUntil([&] { return model_.Commands().Enabled(cmd::kHarvestLinks); }));
  ASSERT_TRUE(model_.Commands().Execute(cmd::kHarvestLinks));
  ASSERT_TRUE(WaitUntil([&] { return model_.Lists().btm.RowCount() == 3; }));
  std::vector<std::string> urls;
  for (std::size_t i = 0; i < 3; ++i) urls.push_back(model_.Lists().btm.Cell(i, kBtmUrl));
  // The bytes C3 A9 read in Shift_JIS are two half-width katakana.
  EXPECT_EQ(urls, (std::vector<std::string>{Url("/caf%EF%BE%83%EF%BD%A9/x.html"),
                                            Url("/s?q=%8A%BF"), Url("/w/%E7%AE%80.html")}));
}

}  // namespace
}  // namespace vorlane
