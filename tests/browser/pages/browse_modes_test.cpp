/*
 * Follows a browse mode from its button to the download flags the web view receives. A mode
 * replaces part of a window's option set, the set is combined into one engine value, and the
 * browser object passes that value to the view. The first tests check these steps alone; the later
 * ones drive page windows over fake frames and views, where a click, an activation or the creation
 * of a window applies the mode. The last one checks what the mode does to a page's request for a
 * new window.
 */
#include "browser/pages/browse_modes.h"

#include <gtest/gtest.h>

#include "browser/pages/download_options.h"
#include "page_fixture.h"
#include "platform/fake/fake_web_view.h"

namespace vorlane {
namespace {

using testing::PageWindowsFixture;

TEST(DownloadOptionsTest, CombinedFlagsAndTheEmptySet) {
  platform::FakeWebView view;
  // Construction already sends the flags to the view, which is the single change counted below.
  TWebbrowserG browser(view, kPageWindowOptions);
  EXPECT_EQ(browser.CombinedFlagsValue(), 0x10u + 0x100 + 0x200 + 0x400 + 0x40000000);
  EXPECT_EQ(view.DownloadControlFlags(), browser.CombinedFlagsValue());

  // An empty set is stored but not sent: the combined value becomes 0 while the view keeps the
  // flags it had.
  browser.SetDownloadOptions({});
  EXPECT_TRUE(browser.DownloadOptions().Empty());
  EXPECT_EQ(browser.CombinedFlagsValue(), 0u);
  EXPECT_EQ(view.DownloadControlFlags(), 0x10u + 0x100 + 0x200 + 0x400 + 0x40000000);
  EXPECT_EQ(view.flag_changes.size(), 1u);

  // Every member in bit order adds its engine value.
  DownloadOptionSet all{0x3FFF};
  // The 14 bits of 0x3FFF map to 14 separate engine bits: 0x1FFF0 covers bits 4 to 16, which is 13
  // of them, and 0x40000000 is the last. As none overlap, adding equals or-ing.
  EXPECT_EQ(CombinedFlags(all), 0x40000000u + 0x1FFF0);
  EXPECT_EQ(TWebbrowserG(view).DownloadOptions(), kFreshBrowserOptions);
}

// Each mode over the page window's stored options: bits 0-6 replaced, DLCTL_SILENT kept.
TEST(BrowseModesTest, ModeBitsAndEngineFlags) {
  struct Case {
    int mode;
    std::uint32_t flags;
    bool popups_suppressed;
  };
  // Mode 1 loses the 0x100, 0x200 and 0x400 that the stored options contain, which shows that the
  // low bits are replaced and not merged. It is also the one mode here that lets popups through.
  const Case cases[] = {
      {0, 0x10 | 0x20 | 0x40 | 0x100 | 0x200 | 0x400 | 0x40000000, true},
      {1, 0x10 | 0x20 | 0x40 | 0x40000000, false},
      {2, 0x10 | 0x20 | 0x40 | 0x80 | 0x40000000, true},
      {3, 0x10 | 0x80 | 0x100 | 0x200 | 0x400 | 0x40000000, true},
      {4, 0x80 | 0x100 | 0x200 | 0x400 | 0x40000000, true},
  };
  for (const Case& c : cases) {
    const BrowseModeInfo& mode = BrowseModeOrDefault(c.mode);
    const DownloadOptionSet set = ApplyModeBits(kPageWindowOptions, mode);
    EXPECT_EQ(CombinedFlags(set), c.flags) << c.mode;
    EXPECT_EQ(mode.suppresses_popups, c.popups_suppressed) << c.mode;
    EXPECT_TRUE(set.Contains(DLCTL_SILENT));
  }
  // 0x3F80 sets bits 7 to 13 and none of the mode bits. Mode 4 contributes 0x78, bits 3 to 6, and
  // the upper bits must come through unchanged.
  const DownloadOptionSet high = ApplyModeBits({0x3F80}, BrowseModeOrDefault(4));
  EXPECT_EQ(high.bits, 0x3F80 | 0x78);
  // A number without a mode falls back to mode 0.
  EXPECT_EQ(BrowseModeOrDefault(9).number, 0);
}

TEST(BrowseModesTest, ModeButtonsCheckOneAndReportTheFirstInBandOrder) {
  ModeButtons none({false, false, false, false, false});
  EXPECT_FALSE(none.FirstCheckedMode().has_value());
  // RadioButton3 is "文" (mode 4), RadioButton4 is "I2" (mode 2): band order puts I2 first.
  ModeButtons two({false, false, true, true, false});
  EXPECT_EQ(two.FirstCheckedMode(), 2);
  // False reports that no click happened, yet the call still clears the other buttons, as the next
  // line shows.
  EXPECT_TRUE(two.Check(4) == false);  // already checked
  EXPECT_EQ(two.RadioButtons(), (ModeButtons::States{false, false, true, false, false}));
}

// The page fixture is a plain class, so a test can also create its own copies, as NewWindowRule
// does for each case.
class ModeWindowTest : public ::testing::Test, public PageWindowsFixture {};

TEST_F(ModeWindowTest, ClickWithoutWindowOnlyChangesTheButton) {
  windows.ModeButtonClick(4);
  EXPECT_TRUE(windows.Modes().Checked(4));
  windows.UrlNav("http://a/");
  EXPECT_EQ(windows.Tab(0).BrowseMode, 4);
  EXPECT_EQ(View().DownloadControlFlags(), 0x80u | 0x100 | 0x200 | 0x400 | 0x40000000);
  // The window was created in mode 4, so nothing had to be reloaded.
  EXPECT_EQ(View().refresh_calls, 0);
}

// The area activates a child as soon as it is shown maximised, in the middle of its creation;
// the window still starts in the checked mode and is activated once it is complete.
TEST_F(ModeWindowTest, ActivationDuringCreationWaitsForTheMode) {
  frames.activate_on_maximize = true;
  windows.ModeButtonClick(4);
  windows.UrlNav("http://a/");
  EXPECT_TRUE(windows.Modes().Checked(4));
  EXPECT_EQ(windows.Tab(0).BrowseMode, 4);
  EXPECT_EQ(View().DownloadControlFlags(), 0x80u | 0x100 | 0x200 | 0x400 | 0x40000000);
  EXPECT_EQ(View().refresh_calls, 0);
  EXPECT_EQ(windows.Active(), &windows.Tab(0));
}

TEST_F(ModeWindowTest, ClickAppliesToTheActiveWindowAndReloads) {
  windows.UrlNav("http://a/");
  windows.ModeButtonClick(0);  // already checked: no click
  EXPECT_EQ(View().refresh_calls, 0);
  windows.ModeButtonClick(4);
  EXPECT_EQ(View().refresh_calls, 1);
  EXPECT_EQ(windows.Tab(0).BrowseMode, 4);
  EXPECT_FALSE(windows.Tab(0).Browser().DownloadOptions().Contains(DLCTL_DLIMAGES));
  windows.ModeButtonClick(0);
  EXPECT_EQ(View().refresh_calls, 2);
  EXPECT_TRUE(windows.Tab(0).Browser().DownloadOptions().Contains(DLCTL_DLIMAGES));
}

TEST_F(ModeWindowTest, NoCheckedButtonKeepsTheFormOptions) {
  windows.SetModeButtons({false, false, false, false, false});
  frames.registry = nullptr;  // no activation, so only creation runs
  windows.UrlNav("http://a/");
  EXPECT_EQ(windows.Tab(0).BrowseMode, 0);
  // The options show that mode 0 was not applied, although BrowseMode reads 0: applying it would
  // have added 0x20 and 0x40.
  EXPECT_EQ(windows.Tab(0).Browser().DownloadOptions(), kPageWindowOptions);
}

TEST_F(ModeWindowTest, ActivationChecksTheWindowsModeAndReloadsInIt) {
  windows.UrlNav("http://a/");
  windows.ModeButtonClick(4);
  // Unlike a click, this moves the buttons without touching the window, so its mode stays 4 and
  // the buttons disagree with it.
  windows.SetModeButtons({true, false, false, false, false});  // the button moved elsewhere
  const int reloads = View().refresh_calls;
  windows.Activated(Frame());
  EXPECT_TRUE(windows.Modes().Checked(4));
  EXPECT_EQ(View().refresh_calls, reloads + 1);
  EXPECT_EQ(windows.Tab(0).BrowseMode, 4);
}

// A page asks for a new window: the focused-list case, the suppressing modes, and "IE".
TEST_F(ModeWindowTest, NewWindowRule) {
  struct Case {
    bool list_focus;
    std::optional<int> mode;
    bool cancelled;
    bool navigates;
  };
  // A focused list cancels the request and opens nothing. Modes 0, 2, 3 and 4 cancel it and
  // navigate to the link instead. Mode 1 and no checked button leave the new window to the engine.
  const Case cases[] = {
      {true, 0, true, false},
      {false, 0, true, true},
      {false, 2, true, true},
      {false, 3, true, true},
      {false, 4, true, true},
      {false, 1, false, false},
      {false, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    PageWindowsFixture f;
    f.windows.UrlNav("http://a/");
    if (c.mode) {
      f.windows.ModeButtonClick(*c.mode);
    } else {
      f.windows.SetModeButtons({false, false, false, false, false});
    }
    f.host.list_focus = c.list_focus;
    // The status text holds the link under the pointer. The navigation goes to this address and
    // not to the popup's.
    f.View().observer()->OnStatusTextChange("http://link/");
    bool cancel = false;
    const std::size_t before = f.View().navigations.size();
    f.View().observer()->OnNewWindow("http://popup/", cancel);
    EXPECT_EQ(f.View().navigations.size(), before);  // not inside the engine's request
    // The navigation was only posted during the request; it runs when the UI thread handles its
    // events.
    f.ui.ProcessEvents();
    EXPECT_EQ(cancel, c.cancelled) << c.mode.value_or(-1);
    EXPECT_EQ(f.View().navigations.size() > before, c.navigates) << c.mode.value_or(-1);
    if (c.navigates) {
      EXPECT_EQ(f.View().navigations.back(), "http://link/");
    }
  }
}

}  // namespace
}  // namespace vorlane
