/*
 * Checks how the user's folder for hand-off sockets is chosen, made private or refused, and how a
 * service name becomes a path inside it. The tests use real modes, links and owners in temporary
 * folders. The test that changes XDG_RUNTIME_DIR restores it at its end, because the environment
 * belongs to the whole process.
 */
#include "platform/core/handoff_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "support/temp_dir.h"

namespace platform {
namespace {

// lstat looks at the entry itself and not at the target of a link; the mask keeps the nine
// permission bits.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_mode & 0777;
}

TEST(HandoffFolderTest, AFolderIsMadeOrNarrowedForItsUserOnly) {
  testing_support::TempDir dir;
  const auto made = PrepareHandoffFolder(dir / "new");
  ASSERT_TRUE(made);
  EXPECT_EQ(ModeOf(*made), 0700u);

  // The umask can narrow the mode of a new folder, so the chmod makes sure that it starts at 0777.
  std::filesystem::create_directory(dir / "wide");
  ::chmod((dir / "wide").c_str(), 0777);
  ASSERT_TRUE(PrepareHandoffFolder(dir / "wide"));
  EXPECT_EQ(ModeOf(dir / "wide"), 0700u);
}

TEST(HandoffFolderTest, WhatIsNotAFolderOfOursIsRefused) {
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir / "real");
  std::filesystem::create_directory_symlink(dir / "real", dir / "link");
  std::ofstream(dir / "file") << "x";
  EXPECT_FALSE(PrepareHandoffFolder(dir / "link"));
  EXPECT_FALSE(PrepareHandoffFolder(dir / "file"));
  // Only the last folder of a path is made; a missing parent is a refusal.
  EXPECT_FALSE(PrepareHandoffFolder(dir / "missing" / "below"));
  if (::getuid() == 0) {  // only root can give a folder away
    std::filesystem::create_directory(dir / "theirs");
    ASSERT_EQ(::chown((dir / "theirs").c_str(), 65534, 65534), 0);
    EXPECT_FALSE(PrepareHandoffFolder(dir / "theirs"));
  }
}

TEST(HandoffFolderTest, TheFolderComesFromTheRuntimeFolderOrElseTmp) {
  testing_support::TempDir dir;
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  // Copied at once, because setenv may invalidate the pointer that getenv returned.
  const std::string kept = saved ? saved : "";
  ::setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  EXPECT_EQ(HandoffFolder(), dir / "vorlane-handoff");
  ::setenv("XDG_RUNTIME_DIR", "relative/folder", 1);
  // A relative value is passed over, and the user id in the name keeps users apart in the common
  // /tmp.
  EXPECT_EQ(HandoffFolder(),
            std::filesystem::path("/tmp/vorlane-handoff-" + std::to_string(::getuid())));
  if (saved) {
    ::setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
  } else {
    ::unsetenv("XDG_RUNTIME_DIR");
  }
}

TEST(HandoffFolderTest, ServiceNamesThatCannotNameASocketAreRefused) {
  EXPECT_EQ(HandoffSocketPath("/run/user/1/f", "zarn"),
            std::filesystem::path("/run/user/1/f/zarn"));
  // A separator or ".." would lead out of the folder, and 120 characters are more than the 108
  // bytes that a Linux socket address has for its path.
  for (const std::string& service :
       std::vector<std::string>{"", "a/b", "..", std::string(120, 'z')}) {
    EXPECT_FALSE(HandoffSocketPath("/run/user/1/f", service)) << service;
  }
}

}  // namespace
}  // namespace platform
