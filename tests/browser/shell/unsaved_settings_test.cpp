/*
 * Checks how settings files that could not be written are reported. Each test gives
 * ReportUnsavedSettings a string stream in place of standard error, and the dialogs pointer picks
 * the route: with a dialogs object one error box is asked and the stream stays empty, with a null
 * pointer the text goes to the stream. An empty list of files leaves both silent.
 */
#include "browser/shell/unsaved_settings.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/sj.h"
#include "platform/fake/scripted_dialogs.h"

namespace vorlane {
namespace {

const std::vector<std::filesystem::path> kFailed = {"/home/u/Vn_set1.ini",
                                                    "/home/u/データ/Rssurl.csv"};

TEST(UnsavedSettingsTest, WithAWindowOneMessageBoxNamesEveryFile) {
  platform::ScriptedDialogs dialogs;
  std::ostringstream err;
  ReportUnsavedSettings(kFailed, &dialogs, err);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].kind, platform::MessageKind::kError);
  EXPECT_EQ(dialogs.asked[0].buttons, platform::DialogButtons::kOk);
  EXPECT_NE(dialogs.asked[0].text.find("/home/u/Vn_set1.ini"), std::string::npos);
  // The box text is searched in the encoding Sj produces; the stream in the next test holds the
  // plain UTF-8 literal.
  EXPECT_NE(dialogs.asked[0].text.find(common::Sj("/home/u/データ/Rssurl.csv")), std::string::npos);
  EXPECT_NE(dialogs.asked[0].text.find(common::Sj("書き込めませんでした")), std::string::npos);
  EXPECT_TRUE(err.str().empty());
}

TEST(UnsavedSettingsTest, WithoutAWindowOneJapaneseLineOnStandardError) {
  std::ostringstream err;
  ReportUnsavedSettings(kFailed, nullptr, err);
  EXPECT_NE(err.str().find("書き込めませんでした"), std::string::npos);  // UTF-8
  EXPECT_NE(err.str().find("/home/u/データ/Rssurl.csv"), std::string::npos);
  EXPECT_EQ(err.str().back(), '\n');
}

TEST(UnsavedSettingsTest, NothingIsSaidWhenEveryFileWasWritten) {
  platform::ScriptedDialogs dialogs;
  std::ostringstream err;
  ReportUnsavedSettings({}, &dialogs, err);
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_TRUE(err.str().empty());
}

}  // namespace
}  // namespace vorlane
