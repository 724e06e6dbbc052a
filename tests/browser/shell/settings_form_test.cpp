/*
 * Checks the path of settings through the settings form: loading fills the form's fields from
 * stored values and the link file, and storing turns the fields into a result and writes the link
 * file back. The memo helpers that split and join lines are tested alone first. The fixture holds
 * one form and one link file path in a temporary folder, so a test can load, edit and confirm in
 * turn.
 */
#include "browser/shell/settings_form.h"

#include <gtest/gtest.h>

#include "browser/lists/list_filter.h"
#include "common/file_io.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

// A line break ends a line rather than starting a new one: "a\n" is one line, "\n" is one empty
// line, and "a\n\nb" is three. CR LF counts as one break.
TEST(SettingsFormTest, MemoLinesKeepEmptyLinesButNoTrailingOne) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"\n", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(MemoLines(c.text), c.lines) << c.text;
  EXPECT_EQ(MemoLines(MemoText({"a", "", "b"})), (std::vector<std::string>{"a", "", "b"}));
}

class SettingsFormStore : public ::testing::Test {
 protected:
  // Besides returning the result, this writes the form's moonlist lines to moonlist_.
  SettingsFormResult Confirm() { return StoreSettingsForm(form_, moonlist_); }
  testing_support::TempDir dir_;
  // Initialized from dir_, so it must stay declared after it.
  std::filesystem::path moonlist_ = dir_.path() / "Vn_sh.csv";
  SettingsForm form_;
};

TEST_F(SettingsFormStore, ExtensionEditsAreCommaTextAndMemoLinesAreEntries) {
  const struct {
    const char* typed;
    std::vector<std::string> entries;
  } cases[] = {
      {"jpg, gif", {"jpg", "gif"}},
      {"jpg gif", {"jpg", "gif"}},
      {"\"a b\",c", {"a b", "c"}},
      {"", {}},
  };
  // The same form is confirmed again for each case, so entries from the case before must not
  // linger; the last case, an empty edit, has to give an empty list. Commas and spaces both
  // separate, and quotes keep "a b" whole.
  for (const auto& c : cases) {
    form_.lists[static_cast<int>(FilteredList::kMid)].extensions.text = c.typed;
    EXPECT_EQ(Confirm().filters.Of(FilteredList::kMid).avoid_types, c.entries) << c.typed;
  }

  // An empty memo line is an entry that matches nothing: the other entries still apply.
  SettingsForm::ListPage& top = form_.lists[static_cast<int>(FilteredList::kTop)];
  top.words = {true, "", MemoLines("spam\n\nads")};
  const SettingsFormResult result = Confirm();
  EXPECT_EQ(result.filters.Of(FilteredList::kTop).avoid_words,
            (std::vector<std::string>{"spam", "", "ads"}));
  const ListFilter filter(result.filters);
  // An empty string is found in every text, so a plain substring search for the empty entry would
  // refuse this row too.
  EXPECT_TRUE(filter.Admits(FilteredList::kTop, "http://a.example/", "news"));
  EXPECT_FALSE(filter.Admits(FilteredList::kTop, "http://a.example/", "cheap ads"));
}

TEST_F(SettingsFormStore, ShowingAndConfirmingRoundTripsEverySetting) {
  FilterRules rules;
  rules.Of(FilteredList::kTop) = {{"/ads/"}, {"spam"}, {"exe", "zip"}, true, false, true};
  rules.Of(FilteredList::kBtm) = {{"x"}, {}, {}, false, true, false};
  rules.required_urls = {"example"};
  rules.required_urls_on = true;
  const std::vector<std::string> rss = {"http://a.example/rss", "http://b.example/atom"};
  PrefetchSettings prefetch{false, true, 20, 500};  // stored out of the spin boxes' ranges
  // The blank line in the middle must survive loading and storing, while the final line break must
  // not add an entry.
  ASSERT_TRUE(
      common::WriteFileAtomic(moonlist_, "\"http://s.example/\",\"S\"\r\n\r\n\"x\",\"y\"\r\n"));

  // The font size 3 comes back from the form as 8, as the thread count 20 becomes 15 and the
  // window 500 becomes 100.
  LoadSettingsForm(form_, {rules, rss, prefetch, 3, moonlist_, false});
  EXPECT_EQ(form_.lists[static_cast<int>(FilteredList::kTop)].extensions.text, "exe,zip");
  EXPECT_EQ(form_.prefetch_threads, 15);  // the nearest bound
  EXPECT_EQ(form_.prefetch_window, 100);
  EXPECT_FALSE(form_.session_restore);
  EXPECT_EQ(form_.list_font, 8);
  EXPECT_EQ(form_.moonlist,
            (std::vector<std::string>{"\"http://s.example/\",\"S\"", "", "\"x\",\"y\""}));

  const SettingsFormResult result = Confirm();
  EXPECT_EQ(result.filters, rules);
  EXPECT_EQ(result.rss, rss);
  // Confirming stores the bounded numbers, so values out of range do not come back as they were,
  // while those within range do.
  EXPECT_EQ(result.prefetch, (PrefetchSettings{false, true, 15, 100}));
  EXPECT_FALSE(result.session_restore);
  EXPECT_EQ(result.list_font, 8);
  EXPECT_EQ(testing_support::ReadFile(moonlist_),
            "\"http://s.example/\",\"S\"\r\n\r\n\"x\",\"y\"\r\n");
}

TEST_F(SettingsFormStore, AMissingLinkFileKeepsWhatTheMemoHeld) {
  // Set beforehand, so that a load that emptied the memo would show.
  form_.moonlist = {"kept"};
  const FilterRules rules;
  const std::vector<std::string> rss;
  LoadSettingsForm(form_, {rules, rss, PrefetchSettings{}, 9, dir_.path() / "missing.csv"});
  EXPECT_EQ(form_.moonlist, std::vector<std::string>{"kept"});
}

// A link file that cannot be written leaves the rest of the settings stored and a line in the
// program's log.
TEST_F(SettingsFormStore, ALinkFileThatCannotBeWrittenIsLogged) {
  form_.moonlist = {"http://a.example/"};
  form_.list_font = 12;
  platform::FailureLog log;
  log.OpenFile(dir_.path() / "vorlane.log");
  // The parent folder does not exist, so the write fails whatever the user's rights are.
  const std::filesystem::path unwritable = dir_.path() / "no such folder" / "Vn_sh.csv";
  EXPECT_EQ(StoreSettingsForm(form_, unwritable, &log).list_font, 12);
  // With no log file the search runs on an empty text and the test fails normally instead of
  // reading an empty optional.
  EXPECT_NE(common::ReadWholeFile(dir_.path() / "vorlane.log")
                .value_or("")
                .find("cannot write " + unwritable.string()),
            std::string::npos);
}

}  // namespace
}  // namespace vorlane
