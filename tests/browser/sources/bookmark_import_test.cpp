#include "browser/sources/bookmark_import.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "browser/core/command_ids.h"
#include "browser/core/vorlane_commands.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "platform/background_task.h"
#include "platform/core/local_browser_bookmarks.h"
#include "platform/fake/manual_ui_thread.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

namespace fs = std::filesystem;

// A small places database as a Firefox profile holds it: the roots, a folder, bookmarks, a
// tag (which repeats a bookmark) and a query that is no address.
void MakePlaces(const fs::path& file) {
  fs::create_directories(file.parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Type 1 rows are bookmarks, type 2 folders; fk points into moz_places and parent at the
  // enclosing folder. Bookmark 7 sits in folder 6, which sits in toolbar 3, so it must land in the
  // toolbar's subfolder. Bookmark 11 repeats place 1 below tag folder 10, and bookmark 9 points at
  // a "place:" query; neither may yield a file.
  const char* sql = R"(
    PRAGMA journal_mode=WAL;
    CREATE TABLE moz_places(id INTEGER PRIMARY KEY, url TEXT, title TEXT);
    CREATE TABLE moz_bookmarks(id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER,
                               parent INTEGER, position INTEGER, title TEXT, guid TEXT);
    INSERT INTO moz_places VALUES (1, 'http://127.0.0.1/daily', 'Daily'),
                                  (2, 'file:///home/u/notes.html', 'Notes'),
                                  (3, 'place:sort=8', '');
    INSERT INTO moz_bookmarks VALUES
      (1, 2, NULL, 0, 0, '', 'root________'), (2, 2, NULL, 1, 0, 'menu', 'menu________'),
      (3, 2, NULL, 1, 1, 'toolbar', 'toolbar_____'), (4, 2, NULL, 1, 2, 'tags', 'tags________'),
      (6, 2, NULL, 3, 0, 'ニュース', 'folder000001'),
      (7, 1, 1, 6, 0, '毎日: ニュース?', 'bookmark0001'),
      (8, 1, 2, 2, 0, 'Notes', 'bookmark0002'), (9, 1, 3, 2, 1, 'Recent', 'bookmark0003'),
      (10, 2, NULL, 4, 0, 'tagged', 'tag000000001'), (11, 1, 1, 10, 0, 'Daily', 'bookmark0004');
  )";
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  // Closing the sole connection moves the write-ahead log into the main file, while WAL mode
  // itself stays set for the connections opened later.
  sqlite3_close(db);
}

// Covers a plain entry, a nested one with an empty name, a script address that must be left out,
// and an empty root.
const char* kChromium = R"json({
  "checksum": "0", "version": 1,
  "roots": {
    "bookmark_bar": {"type": "folder", "name": "Bookmarks bar", "children": [
      {"type": "url", "name": "Site", "url": "https://127.0.0.1/site"},
      {"type": "folder", "name": "Tech", "children": [
        {"type": "url", "name": "", "url": "https://127.0.0.1/t"}]}]},
    "other": {"type": "folder", "name": "Other", "children": [
      {"type": "url", "name": "Script", "url": "javascript:alert(1)"}]},
    "synced": {"type": "folder", "name": "Mobile", "children": []}}})json";

std::string Shortcut(const std::string& url) { return "[InternetShortcut]\r\nURL=" + url + "\r\n"; }

class BookmarkImportTest : public ::testing::Test {
 protected:
  fs::path Favorites() const { return dir_ / "home" / "Favorites"; }
  fs::path User() const { return dir_ / "u"; }
  // Expected paths are written in CP932 and converted here, so Japanese folder names match what is
  // on disk.
  fs::path InFavorites(const std::string& cp932_path) const {
    return Favorites() / common::PathFromCp932(cp932_path);
  }

  // Runs the command as the window does and waits until its worker has reported.
  void RunImport(CommandTable& commands, StatusBarModel& status,
                 platform::BrowserBookmarks& bookmarks) {
    PageStatusBar bar(status);
    int repaints = 0;
    bar.Subscribe([&] { ++repaints; });
    BookmarkImport import({commands, bar, bookmarks, Favorites(), ui_, tasks_});
    commands.Execute(cmd::kImportBookmarks);
    // The window goes on meanwhile: the command is off until the import has reported.
    EXPECT_FALSE(commands.Enabled(cmd::kImportBookmarks));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!commands.Enabled(cmd::kImportBookmarks) &&
           std::chrono::steady_clock::now() < deadline) {
      ui_.WaitForPending(std::chrono::milliseconds(10));
      ui_.RunPending();
    }
    EXPECT_TRUE(commands.Enabled(cmd::kImportBookmarks));
    EXPECT_GE(repaints, 2);  // the bar is told: importing, and what the import did
    tasks_.StopAll(std::chrono::steady_clock::now() + std::chrono::seconds(10));
  }

  testing_support::TempDir dir_;
  platform::ManualUiThread ui_;
  platform::BackgroundTasks tasks_;
};

TEST_F(BookmarkImportTest, CopiesFirefoxAndChromiumProfilesKeepingFoldersAndExistingFiles) {
  MakePlaces(User() / ".mozilla/firefox/abc.default-release/places.sqlite");
  // The browser runs and holds its database: the import reads a copy all the same.
  sqlite3* running = nullptr;
  ASSERT_EQ(sqlite3_open((User() / ".mozilla/firefox/abc.default-release/places.sqlite").c_str(),
                         &running),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(running, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  fs::create_directories(User() / ".config/chromium/Default");
  testing_support::WriteFile(User() / ".config/chromium/Default/Bookmarks", kChromium);
  const std::string bar = common::Sj("Chromium/ブックマークバー/");
  fs::create_directories(InFavorites(bar));
  testing_support::WriteFile(InFavorites(bar + "Site.url"), Shortcut("http://kept/"));

  CommandTable commands(VorlaneCommands());
  StatusBarModel status;
  platform::LocalBrowserBookmarks bookmarks(User());
  RunImport(commands, status, bookmarks);
  sqlite3_close(running);

  struct Expected {
    std::string path;  // CP932, below the favourites folder
    std::string url;
  };
  const Expected files[] = {
      {common::Sj("Firefox/ブックマークツールバー/ニュース/毎日 ニュース.url"),
       "http://127.0.0.1/daily"},
      {common::Sj("Firefox/ブックマークメニュー/Notes.url"), "file:///home/u/notes.html"},
      {bar + "Site.url", "http://kept/"},  // not overwritten
      {bar + "Tech/https127.0.0.1t.url", "https://127.0.0.1/t"},
  };
  for (const Expected& f : files) {
    EXPECT_EQ(testing_support::ReadFile(InFavorites(f.path)), Shortcut(f.url)) << f.path;
  }
  int written = 0;
  for (const auto& entry : fs::recursive_directory_iterator(Favorites())) {
    written += entry.is_regular_file() ? 1 : 0;
  }
  EXPECT_EQ(written, 4);  // no tag, no query, no script
  EXPECT_EQ(status.Text(4), common::Sj("ブックマーク取り込み: 3件を追加、既存の1件はそのまま"));
}

TEST_F(BookmarkImportTest, LongTitlesAndFoldersAreCutToNamesTheDiskTakes) {
  // Half-width katakana: one byte each in CP932, three on disk.
  const std::string kana(200, '\xb1');
  const std::string wide = common::Sj("長");
  std::string long_wide;
  for (int i = 0; i < 120; ++i) long_wide += wide;
  platform::BrowserProfileBookmarks profile{
      .label = "Firefox",
      .readable = true,
      .bookmarks = {{{kana}, kana, "http://127.0.0.1/k"},
                    {{long_wide}, std::string(300, 'x'), "http://127.0.0.1/x"}}};
  const ImportCount count = ImportBookmarks({profile}, Favorites());
  EXPECT_EQ(count.added, 2);
  int written = 0;
  for (const auto& entry : fs::recursive_directory_iterator(Favorites())) {
    EXPECT_LE(entry.path().filename().string().size(), 255u) << entry.path();
    if (entry.is_regular_file()) {
      ++written;
      EXPECT_EQ(entry.path().extension(), ".url");
    }
  }
  EXPECT_EQ(written, 2);
}

TEST_F(BookmarkImportTest, ProfilesThatCannotBeReadAreCountedAndNothingIsWritten) {
  struct Case {
    const char* what;
    fs::path file;
    std::string bytes;
  };
  const Case cases[] = {
      {"corrupt places", ".mozilla/firefox/x.default/places.sqlite", std::string(4096, 'x')},
      {"not JSON", ".config/chromium/Default/Bookmarks", "{ roots"},
      {"an unknown JSON version", ".config/google-chrome/Default/Bookmarks",
       R"({"version": 2, "roots": {}})"},
  };
  for (const Case& c : cases) {
    fs::create_directories((User() / c.file).parent_path());
    testing_support::WriteFile(User() / c.file, c.bytes);
  }
  // A places database of a layout this import does not know.
  const fs::path other = User() / ".mozilla/firefox/y.default/places.sqlite";
  fs::create_directories(other.parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE moz_bookmarks(id INTEGER PRIMARY KEY, type INTEGER)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  platform::LocalBrowserBookmarks bookmarks(User());
  const std::vector<platform::BrowserProfileBookmarks> profiles = bookmarks.ReadAll(nullptr);
  ASSERT_EQ(profiles.size(), std::size(cases) + 1);
  for (const auto& profile : profiles) EXPECT_FALSE(profile.readable) << profile.label;
  EXPECT_EQ(
      ImportBookmarks(profiles, Favorites()),
      (ImportCount{0,
                   0,
                   4,
                   4,
                   {"Firefox (x.default)", "Firefox (y.default)", "Chromium", "Google Chrome"}}));
  EXPECT_FALSE(fs::exists(Favorites()));
  EXPECT_EQ(ImportReport({}), common::Sj("取り込めるブックマークが見つかりません"));
}

TEST_F(BookmarkImportTest, AMalformedProfileIsUnreadableWhileTheOthersImportAndIsNamed) {
  struct Case {
    const char* what;
    const char* folder;  // of a Chromium-family browser, below the user's home
    const char* json;
  };
  const Case cases[] = {
      {"the version as a text", ".config/chromium/Default", R"({"version": "1", "roots": {}})"},
      {"a name that is no text", ".config/google-chrome/Default",
       R"({"version": 1, "roots": {"other": {"type": "folder", "children": [
           {"type": "url", "name": 5, "url": "http://127.0.0.1/n"}]}}})"},
      {"an address that is no text", ".config/BraveSoftware/Brave-Browser/Default",
       R"({"version": 1, "roots": {"bookmark_bar": {"type": "folder", "children": [
           {"type": "url", "name": "n", "url": ["http://127.0.0.1/u"]}]}}})"},
      {"a folder name that is no text", ".config/vivaldi/Default",
       R"({"version": 1, "roots": {"other": {"type": "folder", "children": [
           {"type": "folder", "name": {"x": 1}, "children": []}]}}})"},
  };
  for (const Case& c : cases) {
    fs::create_directories(User() / c.folder);
    testing_support::WriteFile(User() / c.folder / "Bookmarks", c.json);
    EXPECT_FALSE(platform::ReadChromiumBookmarks(User() / c.folder / "Bookmarks")) << c.what;
  }
  fs::create_directories(User() / ".config/microsoft-edge/Default");
  testing_support::WriteFile(User() / ".config/microsoft-edge/Default/Bookmarks", kChromium);
  MakePlaces(User() / ".mozilla/firefox/abc.default-release/places.sqlite");

  CommandTable commands(VorlaneCommands());
  StatusBarModel status;
  platform::LocalBrowserBookmarks bookmarks(User());
  RunImport(commands, status, bookmarks);
  EXPECT_TRUE(fs::exists(InFavorites(common::Sj("Microsoft Edge/ブックマークバー/Site.url"))));
  EXPECT_TRUE(fs::exists(InFavorites(common::Sj("Firefox/ブックマークメニュー/Notes.url"))));
  EXPECT_EQ(status.Text(4),
            common::Sj("ブックマーク取り込み: 4件を追加、読めないプロファイル4件 (Chromium、"
                       "Google Chrome、Brave、Vivaldi)"));
}

TEST_F(BookmarkImportTest, APlacesDatabaseThatNeverEndsIsCutOffAsUnreadable) {
  // moz_bookmarks as a view that counts for ever: the sorted query would never return a row.
  const fs::path file = User() / ".mozilla/firefox/crafted.default/places.sqlite";
  fs::create_directories(file.parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, R"(
    CREATE TABLE moz_places(id INTEGER PRIMARY KEY, url TEXT, title TEXT);
    CREATE VIEW moz_bookmarks AS WITH RECURSIVE r(id, type, fk, parent, position, title, guid)
      AS (SELECT 1, 1, 1, 0, 0, 't', 'g' UNION ALL
          SELECT id + 1, type, fk, parent, position, title, guid FROM r)
      SELECT * FROM r;)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  EXPECT_FALSE(platform::ReadFirefoxPlaces(file, std::chrono::milliseconds(200)));
  // A stop request ends it as well, whatever the limit.
  std::atomic<bool> stop{true};
  EXPECT_FALSE(platform::ReadFirefoxPlaces(file, std::chrono::hours(1), &stop));
}

}  // namespace
}  // namespace vorlane
