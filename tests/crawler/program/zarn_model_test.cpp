/*
 * Builds the program with and without its optional parts and looks at what the window offers as a
 * result. One test compares the command states with the parts handed to Build(); the other
 * compares the text of a pane attached late with that of a pane present from the start. Both reach
 * the program through the fixture's zarn() and window().
 */
#include "crawler/program/zarn_model.h"

#include <gtest/gtest.h>

#include "crawler/program/support/zarn_fixture.h"
#include "crawler/story/support/recording_pane.h"
#include "platform/core/posix_process.h"
#include "platform/core/proc_loopback_ports.h"
#include "platform/fake/recording_clipboard.h"

namespace zarn {
namespace {

class ZarnModelTest : public ZarnFixture {
 protected:
  // Members of this class die before the base fixture does, so Release() runs here, while the
  // rpc_, processes_, clipboard_ and ports_ that Build() took by reference are still alive.
  ~ZarnModelTest() override { Release(); }

  platform::CurlHttpClientFactory rpc_;
  platform::PosixProcessLauncher processes_;
  platform::RecordingClipboard clipboard_;
  platform::ProcLoopbackPorts ports_;
};

TEST_F(ZarnModelTest, TheWindowsCommandsAreCarriedByThePartsTheProgramHas) {
  const struct { bool aria2; } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    Build(c.aria2
              ? std::optional<Aria2Platform>(Aria2Platform{rpc_, processes_, clipboard_, ports_})
              : std::nullopt);
    const CommandStates& commands = window().commands();
    for (Command command : {Command::kFind, Command::kCollect, Command::kStop, Command::kResume,
                            Command::kErase, Command::kResumeMenu}) {
      EXPECT_TRUE(commands.Enabled(command)) << static_cast<int>(command);
    }
    EXPECT_EQ(commands.Enabled(Command::kIrvine), c.aria2);
    EXPECT_EQ(zarn().aria2() != nullptr, c.aria2);
    // Neither a slideshow window nor a window to bring forward was given.
    EXPECT_FALSE(commands.Enabled(Command::kSlideshow));
    EXPECT_EQ(zarn().slideshow(), nullptr);
    EXPECT_EQ(zarn().handoff_items(), nullptr);
  }
}

TEST_F(ZarnModelTest, ThePrologueToldBeforeTheWindowExistsIsShownInThePaneAttachedLater) {
  // What the story tells a pane it has from the start.
  RecordingPane from_the_start;
  StoryTeller teller({from_the_start, window(), state(), random_, fakes_.clock});
  ASSERT_FALSE(from_the_start.text.empty());

  RecordingPane pane;
  zarn().AttachStoryPane(pane);
  EXPECT_EQ(pane.text, from_the_start.text);
  // The text told so far arrives with a single scroll, to its very end, not with one scroll per
  // line.
  EXPECT_EQ(pane.scrolled_at, std::vector<std::size_t>{pane.text.size()});
  // From now on the story goes straight there, and after the detach no longer.
  zarn().story().TellBattleLine();
  const std::size_t told = pane.text.size();
  EXPECT_GT(told, from_the_start.text.size());
  zarn().DetachStoryPane();
  zarn().story().TellBattleLine();
  EXPECT_EQ(pane.text.size(), told);
}

}  // namespace
}  // namespace zarn
