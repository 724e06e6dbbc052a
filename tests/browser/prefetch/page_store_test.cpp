/*
 * Exercises a page store on a real temporary folder: content files plus an index that lets a later
 * store find them again. An entry is made in three steps: CreateEntry names a file, the caller
 * writes the content into it, and CommitEntry records it. Many tests close one store and open
 * another on the same folder, which shows what was really written to disk. Others damage the
 * index, exceed the size cap or take away the folder, and check what the store still answers.
 */
#include "browser/prefetch/page_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/prefetch/support/fake_wall_clock.h"
#include "common/file_io.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;

class PageStoreTest : public ::testing::Test {
 protected:
  fs::path Folder() const { return dir_ / "pages"; }

  // Writes `content` as the entry of `url`; the committed entry, or nullopt.
  static std::optional<StoreEntry> Put(PageStore& store, const std::string& url,
                                       const std::string& content, bool sticky = true) {
    // CreateEntry can refuse, for instance for an address with control characters or when the
    // store is off, so callers get nullopt before anything is written.
    const std::optional<fs::path> file = store.CreateEntry(url, "html");
    if (!file) return std::nullopt;
    // The content must be in the file before the commit. The size is never filled in here, yet a
    // later test reads 6 for "second", so the store takes it from the file.
    WriteFile(*file, content);
    StoreEntry entry;
    entry.url = url;
    entry.content_type = "text/html";
    entry.charset = "Shift_JIS";
    entry.final_url = url;
    entry.sticky = sticky;
    entry.cookies = {"a=1; Path=/", "b=2"};
    entry.kept_for = "http://page/";
    if (!store.CommitEntry(*file, entry)) return std::nullopt;
    return store.LookUp(url);
  }

  std::vector<fs::path> FilesInFolder() const {
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(Folder())) files.push_back(item.path());
    return files;
  }

  testing_support::TempDir dir_;
  testing::FakeWallClock clock_;
};

TEST_F(PageStoreTest, CommittedEntriesSurviveReopeningAndReplaceEachOther) {
  {
    // The inner block destroys this store before the next one opens, so the checks below rest on
    // what the folder holds.
    PageStore store(Folder(), clock_);
    ASSERT_TRUE(Put(store, "http://a/", "first"));
    ASSERT_TRUE(Put(store, "http://b/", "other"));
    ASSERT_TRUE(Put(store, "http://a/", "second"));
    // An alias leads one address to another's entry without a content file of its own.
    ASSERT_TRUE(store.CommitAlias("http://short/", "http://a/"));
    EXPECT_FALSE(store.LookUp("http://never/"));
  }
  PageStore store(Folder(), clock_);
  const std::optional<StoreEntry> a = store.LookUp("http://a/");
  ASSERT_TRUE(a);
  EXPECT_EQ(store.ReadContent(*a), "second");
  EXPECT_EQ(a->charset, "Shift_JIS");
  EXPECT_EQ(a->cookies, (std::vector<std::string>{"a=1; Path=/", "b=2"}));
  EXPECT_EQ(a->size, 6);
  EXPECT_EQ(a->kept_for, "http://page/");
  EXPECT_EQ(store.LookUp("http://short/")->final_url, "http://a/");
  EXPECT_EQ(store.ReadContent(*store.LookUp("http://b/")), "other");
  // The replaced content's file went with it: two contents and the index are left.
  EXPECT_EQ(FilesInFolder().size(), 3u);
  // "second" has 6 bytes and "other" has 5; the replaced "first" and the alias count for nothing.
  EXPECT_EQ(store.TotalBytes(), 11u);
}

TEST_F(PageStoreTest, UnreadableIndexStartsEmptyAndItsFilesGo) {
  {
    PageStore store(Folder(), clock_);
    ASSERT_TRUE(Put(store, "http://a/", "content"));
  }
  const std::string index = ReadFile(Folder() / "index");
  // Three kinds of damage: no valid line at all, a good index followed by a complete line that
  // cannot be parsed, and an index cut to five characters. Each one discards the whole index, even
  // where earlier lines were good.
  for (const std::string& broken :
       {std::string("garbage\n"), index + "+\tonly\ttwo\n", index.substr(0, 5)}) {
    SCOPED_TRACE(broken);
    WriteFile(Folder() / "index", broken);
    PageStore store(Folder(), clock_);
    EXPECT_FALSE(store.LookUp("http://a/"));
    // The content file from before no longer has an entry, so opening the store deletes it and
    // only a new index is left.
    EXPECT_EQ(FilesInFolder(), std::vector<fs::path>{Folder() / "index"});
    EXPECT_TRUE(Put(store, "http://a/", "again"));  // and it works on
  }
}

TEST_F(PageStoreTest, AChangeCutOffWhileItWasWrittenIsLeftOut) {
  {
    PageStore store(Folder(), clock_);
    ASSERT_TRUE(Put(store, "http://a/", "kept"));
  }
  const std::string index = ReadFile(Folder() / "index");
  // A last line without its line end is taken as an interrupted write. Only that line is lost,
  // unlike the complete but malformed line in the test above, which costs the whole index.
  std::ofstream(Folder() / "index", std::ios::app) << "+\thttp://b/\tfile";  // no line end
  PageStore store(Folder(), clock_);
  EXPECT_EQ(store.ReadContent(*store.LookUp("http://a/")), "kept");
  EXPECT_FALSE(store.LookUp("http://b/"));
  EXPECT_EQ(ReadFile(Folder() / "index"), index);  // rewritten whole without it
}

TEST_F(PageStoreTest, TheCapDropsTheOldestPlainEntriesBeforeTheOldestStickyOnes) {
  // With a cap of 30 bytes and contents of 10 bytes each, the store holds exactly three entries.
  PageStore store(Folder(), clock_, 30);
  ASSERT_TRUE(Put(store, "http://sticky-old/", "0123456789", true));
  ASSERT_TRUE(Put(store, "http://plain-old/", "0123456789", false));
  ASSERT_TRUE(Put(store, "http://plain-new/", "0123456789", false));
  // The fourth entry would make 40 bytes, so one has to go: plain-old, although sticky-old was
  // written earlier.
  ASSERT_TRUE(Put(store, "http://sticky-new/", "0123456789", true));
  EXPECT_FALSE(store.LookUp("http://plain-old/"));
  EXPECT_TRUE(store.LookUp("http://plain-new/"));
  EXPECT_TRUE(store.LookUp("http://sticky-old/"));
  // plain-new, the last plain entry, makes room for this one.
  ASSERT_TRUE(Put(store, "http://sticky-newer/", "0123456789", true));
  // With no plain entry left, the oldest sticky one goes, which leaves sticky-new, sticky-newer
  // and sticky-newest.
  ASSERT_TRUE(Put(store, "http://sticky-newest/", "0123456789", true));
  EXPECT_FALSE(store.LookUp("http://plain-new/"));
  EXPECT_FALSE(store.LookUp("http://sticky-old/"));
  EXPECT_TRUE(store.LookUp("http://sticky-newest/"));
  EXPECT_LE(store.TotalBytes(), 30u);
  // A content larger than the whole cap is not kept at all.
  EXPECT_FALSE(Put(store, "http://huge/", std::string(31, 'x')));
  // Reopened, the store holds what it held.
  PageStore again(Folder(), clock_, 30);
  EXPECT_TRUE(again.LookUp("http://sticky-newest/"));
  EXPECT_FALSE(again.LookUp("http://sticky-old/"));
  EXPECT_FALSE(again.LookUp("http://huge/"));
}

TEST_F(PageStoreTest, AddressesWithControlCharactersAndOddExtensionsStayInTheFolder) {
  PageStore store(Folder(), clock_);
  // The index separates its fields with tabs and its records with line ends, so such characters in
  // an address could forge either. The explicit length 15 keeps the NUL inside the string, which
  // would otherwise end there. An empty address is refused too.
  for (const std::string& url :
       {std::string("http://a/x\r\nSet-Cookie: y"), std::string("http://a/\0x.gif", 15),
        std::string("http://a/\tb.gif"), std::string()}) {
    EXPECT_FALSE(store.CreateEntry(url, "gif")) << url;
  }
  // An odd extension does not make the call fail, but it must not steer the path: the file still
  // lies directly in the store's folder.
  for (const char* extension : {"../../etc/passwd", "/abs", "GIF", ""}) {
    const std::optional<fs::path> file = store.CreateEntry("http://a/b", extension);
    ASSERT_TRUE(file) << extension;
    EXPECT_EQ(file->parent_path(), Folder()) << extension;
  }
  // A file that is not one of the store's is never committed or removed.
  const fs::path outside = dir_ / "outside.html";
  WriteFile(outside, "mine");
  StoreEntry entry;
  entry.url = "http://a/";
  EXPECT_FALSE(store.CommitEntry(outside, entry));
  // DiscardFile reports nothing, so the proof is that the file can still be read afterwards.
  store.DiscardFile(outside);
  EXPECT_EQ(ReadFile(outside), "mine");
}

TEST_F(PageStoreTest, TheStoreIsTheOwnersAlone) {
  const auto mode = [](const fs::path& path) {
    // lstat looks at the entry itself rather than at a link's target, and the mask 0777 leaves
    // only the permission bits.
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
  };
  // Under this mask, folders and files made with the usual modes would come out as 0755 and 0644.
  // Finding 0700 and 0600 shows that the store narrows them itself.
  const mode_t old_mask = ::umask(022);
  {
    // A new store, with a folder made on the way to it.
    PageStore store(dir_ / "cache" / "pages", clock_);
    ASSERT_TRUE(Put(store, "http://a/", "kept"));
    ASSERT_TRUE(store.CommitAlias("http://short/", "http://a/"));
    EXPECT_EQ(mode(dir_ / "cache"), 0700u);
    EXPECT_EQ(mode(dir_ / "cache" / "pages"), 0700u);
    for (const auto& item : fs::directory_iterator(dir_ / "cache" / "pages")) {
      EXPECT_EQ(mode(item.path()), 0600u) << item.path();
    }
  }
  // A store left open to others by an earlier run is narrowed when it opens.
  fs::permissions(dir_ / "cache" / "pages", fs::perms(0755));
  for (const auto& item : fs::directory_iterator(dir_ / "cache" / "pages")) {
    fs::permissions(item.path(), fs::perms(0644));
  }
  PageStore store(dir_ / "cache" / "pages", clock_);
  ::umask(old_mask);
  // Narrowing the permissions must not cost the entries already stored.
  EXPECT_EQ(store.ReadContent(*store.LookUp("http://a/")), "kept");
  EXPECT_EQ(mode(dir_ / "cache" / "pages"), 0700u);
  for (const auto& item : fs::directory_iterator(dir_ / "cache" / "pages")) {
    EXPECT_EQ(mode(item.path()), 0600u) << item.path();
  }
}

TEST_F(PageStoreTest, AFolderThatCannotBeMadeTurnsTheStoreOff) {
  // A plain file where a parent folder is needed makes creating the folder fail for every user,
  // root included.
  WriteFile(dir_ / "file", "not a folder");
  platform::FailureLog log;
  log.OpenFile(dir_ / "vorlane.log");
  PageStore store(dir_ / "file" / "pages", clock_, PageStore::kDefaultCapBytes, &log);
  EXPECT_FALSE(store.Usable());
  // The program's log says why prefetching is off.
  EXPECT_NE(common::ReadWholeFile(dir_ / "vorlane.log").value_or("").find("cannot be written"),
            std::string::npos);
  // A store that is off still takes calls: it hands out no file and finds no entry.
  EXPECT_FALSE(store.CreateEntry("http://a/", "html"));
  EXPECT_FALSE(store.LookUp("http://a/"));
  if (geteuid() == 0) return;  // root writes into read-only folders
  fs::create_directories(Folder());
  // Readable and searchable but not writable, so the folder exists and yet the store cannot be
  // used.
  fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(PageStore(Folder(), clock_).Usable());
  // Write permission comes back so that the folder can be cleaned up.
  fs::permissions(Folder(), fs::perms::owner_all);
}

TEST_F(PageStoreTest, AFolderThatFillsUpTurnsTheStoreOffButKeepsWhatItHas) {
  PageStore store(Folder(), clock_);
  ASSERT_TRUE(Put(store, "http://a/", "kept"));
  // The index can no longer be appended to: a folder in its place.
  fs::remove(Folder() / "index");
  // A folder cannot be opened for writing as a file, so the next commit fails even for root.
  fs::create_directory(Folder() / "index");
  // The content can still be written; it is recording it in the index that fails, and that one
  // failure turns the store off for good in this run.
  EXPECT_FALSE(Put(store, "http://b/", "lost"));
  EXPECT_FALSE(store.Usable());
  EXPECT_FALSE(store.CreateEntry("http://c/", "html"));
  // The index file is gone by now, so this answer comes from what the open store already knew.
  EXPECT_EQ(store.ReadContent(*store.LookUp("http://a/")), "kept");
}

}  // namespace
}  // namespace vorlane
