#include "platform/core/kept_engine_cookies.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "support/poisoned_sqlite_free.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The cookie table as the web engine writes it.
constexpr const char* kEngineSchema =
    "CREATE TABLE cookies(creation_utc INTEGER NOT NULL,host_key TEXT NOT NULL,"
    "top_frame_site_key TEXT NOT NULL,name TEXT NOT NULL,value TEXT NOT NULL,"
    "encrypted_value BLOB NOT NULL,path TEXT NOT NULL,expires_utc INTEGER NOT NULL,"
    "is_secure INTEGER NOT NULL,is_httponly INTEGER NOT NULL,last_access_utc INTEGER NOT NULL,"
    "has_expires INTEGER NOT NULL,is_persistent INTEGER NOT NULL,priority INTEGER NOT NULL,"
    "samesite INTEGER NOT NULL,source_scheme INTEGER NOT NULL,source_port INTEGER NOT NULL,"
    "is_same_party INTEGER NOT NULL);";

// 2030-01-01 00:00:00 UTC, in the engine's microseconds since 1601 and in Unix seconds.
constexpr long long kExpiryInEngineTime = 13537929600000000;
constexpr long long kExpiryUnix = 1893456000;

void MakeDatabase(const fs::path& file, const std::string& rows) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const std::string sql = std::string(kEngineSchema) + rows;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

std::string Row(const std::string& host, const std::string& top_frame, const std::string& name,
                const std::string& value, const std::string& encrypted, const std::string& path,
                long long expires, int secure) {
  return "INSERT INTO cookies VALUES(1,'" + host + "','" + top_frame + "','" + name + "','" +
         value + "'," + encrypted + ",'" + path + "'," + std::to_string(expires) + "," +
         std::to_string(secure) + ",1,1,0,0,1,0,1,80,0);";
}

class KeptEngineCookiesTest : public ::testing::Test {
 protected:
  KeptEngineCookiesTest() { log_.OpenFile(dir_ / "log.txt"); }
  std::string Logged() const { return common::ReadWholeFile(dir_ / "log.txt").value_or(""); }

  testing_support::TempDir dir_;
  fs::path profile_ = dir_ / "WebProfile";
  FailureLog log_;
};

TEST_F(KeptEngineCookiesTest, ReadsTheCookiesTheEngineKeptAndLeavesOutWhatItCannotSend) {
  fs::create_directories(profile_);
  MakeDatabase(profile_ / "Cookies",
               Row("127.0.0.1", "", "sid", "user-alice", "x''", "/", 0, 0) +
                   Row(".example.jp", "", "pref", "ja", "x''", "/shop", kExpiryInEngineTime, 1) +
                   Row("127.0.0.1", "", "locked", "", "x'7631300102'", "/", 0, 0) +
                   Row("127.0.0.1", "https://example.jp", "part", "p", "x''", "/", 0, 0));
  // The copy a start killed while reading left behind.
  fs::create_directories(profile_ / ".cookies-read-Ab12Cd");
  ASSERT_TRUE(common::WriteFileAtomic(profile_ / ".cookies-read-Ab12Cd" / "Cookies", "old"));
  const std::vector<KeptCookie> cookies = ReadKeptEngineCookies(profile_, &log_);
  ASSERT_EQ(cookies.size(), 2u);
  EXPECT_EQ(cookies[0].name, "sid");
  EXPECT_EQ(cookies[0].value, "user-alice");
  EXPECT_EQ(cookies[0].domain, "127.0.0.1");
  EXPECT_EQ(cookies[0].path, "/");
  EXPECT_FALSE(cookies[0].secure);
  EXPECT_EQ(cookies[0].expiry_unix_s, 0);
  EXPECT_EQ(cookies[1].name, "pref");
  EXPECT_EQ(cookies[1].domain, ".example.jp");
  EXPECT_EQ(cookies[1].path, "/shop");
  EXPECT_TRUE(cookies[1].secure);
  EXPECT_EQ(cookies[1].expiry_unix_s, kExpiryUnix);
  // The encrypted one is said; the engine's file is left as it was, and no copy, new or old,
  // stays behind.
  EXPECT_NE(Logged().find("1 encrypted"), std::string::npos) << Logged();
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(profile_)) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"Cookies"});
}

// The connection is closed only after everything that still uses it is done with it: a call
// on a closed handle reads freed memory.
TEST_F(KeptEngineCookiesTest, TheReadTouchesNoClosedConnection) {
  fs::create_directories(profile_);
  MakeDatabase(profile_ / "Cookies", Row("127.0.0.1", "", "sid", "user-alice", "x''", "/", 0, 0));
  const testing_support::PoisonedSqliteFree poisoned;
  const std::vector<KeptCookie> cookies = ReadKeptEngineCookies(profile_, &log_);
  ASSERT_EQ(cookies.size(), 1u);
  EXPECT_EQ(cookies[0].value, "user-alice");
}

TEST_F(KeptEngineCookiesTest, NoFileGivesNoCookiesAndADamagedOneIsSaid) {
  EXPECT_TRUE(ReadKeptEngineCookies(profile_, &log_).empty());
  EXPECT_EQ(Logged(), "");
  fs::create_directories(profile_);
  ASSERT_TRUE(common::WriteFileAtomic(profile_ / "Cookies", std::string(4096, 'x')));
  EXPECT_TRUE(ReadKeptEngineCookies(profile_, &log_).empty());
  EXPECT_NE(Logged().find("cannot read"), std::string::npos) << Logged();
}

}  // namespace
}  // namespace platform
