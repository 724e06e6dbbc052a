/*
 * Checks how proxy settings become a host:port text, and what the space and power-off calls answer
 * on a real folder, a missing one and without a power-off function.
 */
#include "platform/core/linux_system.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace platform {
namespace {

TEST(LinuxSystemTest, ProxyTextFromTheEnvironment) {
  struct Case {
    const char* http;
    const char* all;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"http://proxy.local:8080/", nullptr, "proxy.local:8080"},
      {"http://user:secret@p:3128", nullptr, "p:3128"},  // credentials never reach the text
      {"p2:80", nullptr, "p2:80"},
      {"", "socks5://s:1080", "s:1080"},
      {nullptr, nullptr, std::nullopt},
      {"http://", nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LinuxSystem::ProxyTextFrom(c.http, c.all), c.expected)
        << (c.http ? c.http : "(null)");
  }
}

TEST(LinuxSystemTest, SpaceOfAFolderAndOfAMissingOne) {
  testing_support::TempDir dir;
  LinuxSystem system;
  auto space = system.Space(dir.path());
  // Stops the test on an empty optional, because the next lines dereference it.
  ASSERT_TRUE(space.has_value());
  EXPECT_GT(space->total_bytes, 0u);
  EXPECT_LE(space->free_bytes, space->total_bytes);
  EXPECT_FALSE(system.Space(dir / "no/such/folder").has_value());
  EXPECT_FALSE(system.PowerOff());  // no power-off function given
}

}  // namespace
}  // namespace platform
