#include "common/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace common {
namespace {

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

// Sets the process umask for one test and puts the old one back.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old_); }

 private:
  mode_t old_;
};

TEST(WriteFileAtomicTest, FileGetsTheModeItsAccessAsksFor) {
  ScopedUmask umask(0);  // even with nothing masked, an owner-only file stays owner-only
  testing_support::TempDir dir;
  struct Case {
    FileAccess access;
    mode_t expected;
  };
  const Case cases[] = {{FileAccess::kUsual, 0666}, {FileAccess::kOwnerOnly, 0600}};
  for (const Case& c : cases) {
    const auto path = dir / "f.ini";
    ASSERT_TRUE(WriteFileAtomic(path, "[S]\r\n", c.access));
    EXPECT_EQ(ModeOf(path), c.expected);
    EXPECT_EQ(*ReadWholeFile(path), "[S]\r\n");
  }
  ::umask(022);
  ASSERT_TRUE(WriteFileAtomic(dir / "g.ini", "x"));
  EXPECT_EQ(ModeOf(dir / "g.ini"), 0644u);
}

// The temporary file is created with its final mode: its mode is never changed afterwards, so
// an owner-only file is never readable by others, not even before the rename.
TEST(WriteFileAtomicTest, TemporaryFileNeverChangesItsMode) {
  testing_support::TempDir dir;
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, dir.path().c_str(), IN_CREATE | IN_ATTRIB), 0);
  ASSERT_TRUE(WriteFileAtomic(dir / "zarn.ini", "[Setup]\r\n", FileAccess::kOwnerOnly));
  ASSERT_TRUE(WriteFileAtomic(dir / "zarn.ini", "[Setup]\r\nx=1\r\n", FileAccess::kOwnerOnly));
  int creates = 0;
  int mode_changes = 0;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* p = buffer; p < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(p);
      if (event->mask & IN_CREATE) ++creates;
      if (event->mask & IN_ATTRIB) ++mode_changes;
      p += sizeof(inotify_event) + event->len;
    }
  }
  ::close(watch);
  EXPECT_EQ(creates, 2);
  EXPECT_EQ(mode_changes, 0);
  EXPECT_EQ(ModeOf(dir / "zarn.ini"), 0600u);
}

// Another thread creating files while writes happen gets files with the process umask applied:
// a write never changes the umask, not even for a moment.
TEST(WriteFileAtomicTest, OtherThreadsNeverCreateWorldWritableFiles) {
  ScopedUmask umask(022);
  // On a memory file system, where a flush costs nothing, many writes fit in a short test.
  std::error_code ec;
  const bool shm = std::filesystem::is_directory("/dev/shm", ec);
  testing_support::TempDir dir =
      shm ? testing_support::TempDir("/dev/shm") : testing_support::TempDir();
  std::atomic<bool> done{false};
  int world_writable = 0;
  std::thread creator([&] {
    const std::string path = (dir / "other").string();
    while (!done.load()) {
      int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
      if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && (st.st_mode & 0022) != 0) ++world_writable;
        ::close(fd);
      }
      ::unlink(path.c_str());
    }
  });
  for (int i = 0; i < 20000; ++i) {
    if (!WriteFileAtomic(dir / "t.ini", "[S]\r\nK=v\r\n")) ADD_FAILURE() << "write " << i;
  }
  done = true;
  creator.join();
  EXPECT_EQ(world_writable, 0);
}

TEST(WriteFileAtomicTest, ANameAsLongAsTheDiskTakesIsWritten) {
  testing_support::TempDir dir;
  // 255 bytes: plain letters, and three-byte characters with one cut by the temporary name.
  std::string kana;
  for (int i = 0; i < 85; ++i) kana += "\xe3\x81\x82";
  for (const std::string& name : {std::string(255, 'n'), kana, "x" + kana.substr(0, 252) + "yy"}) {
    ASSERT_EQ(name.size(), 255u);
    EXPECT_TRUE(WriteFileAtomic(dir / name, "content")) << name;
    EXPECT_EQ(ReadWholeFile(dir / name), "content");
  }
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 3);  // no temporary file left
}

TEST(FitNameBytesTest, CutsOnWholeCharactersToTheBytesOnDisk) {
  // Half-width katakana are one byte in CP932 and three on disk.
  const std::string half_kana(200, '\xb1');
  const std::string fitted = FitNameBytes(half_kana, 251);
  EXPECT_EQ(fitted, std::string(83, '\xb1'));
  EXPECT_EQ(FitNameBytes("abc", 3), "abc");
  EXPECT_EQ(FitNameBytes("\x92\xb7x", 3), "\x92\xb7");  // never half a character
}

TEST(WriteFileAtomicTest, FailedWriteLeavesNoTemporaryFile) {
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir / "target");
  // Renaming a file over a folder fails after the temporary file was written.
  EXPECT_FALSE(WriteFileAtomic(dir / "target", "x"));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
  EXPECT_FALSE(WriteFileAtomic(dir / "missing" / "f", "x"));
}

}  // namespace
}  // namespace common
