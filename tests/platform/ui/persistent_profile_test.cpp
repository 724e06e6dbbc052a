#include "platform/webengine/persistent_profile.h"

#include <gtest/gtest.h>

#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/file_io.h"
#include "platform/ui/support/loopback_server.h"
#include "platform/ui/support/wait_until.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using test_support::LoopbackServer;
using test_support::WaitUntil;

std::filesystem::perms Mode(const std::filesystem::path& path) {
  return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
}

// Loads `url` in a page of `profile` and returns the title it ends with once `done` holds.
std::string TitleAfterLoad(QWebEngineProfile& profile, const std::string& url,
                           const std::function<bool(const QString&)>& done) {
  QWebEnginePage page(&profile);
  page.load(QUrl(QString::fromStdString(url)));
  WaitUntil([&] { return done(page.title()); });
  return page.title().toStdString();
}

TEST(PersistentProfileTest, ASessionLoginSurvivesReopeningTheProfile) {
  testing_support::TempDir home;
  LoopbackServer server;
  // A session cookie (no expiry), as most logins set, and a page that shows what it can read.
  server.Serve("/login.html",
               "<html><head><script>document.cookie='login=alice; path=/';"
               "document.title='signed in';</script></head><body></body></html>");
  server.Serve("/whoami.html",
               "<html><head><script>document.title='cookies:' + document.cookie;"
               "</script></head><body></body></html>");
  const std::filesystem::path folder = home / "WebProfile";
  {
    std::unique_ptr<QWebEngineProfile> profile = OpenPersistentProfile(folder);
    bool stored = false;
    QObject::connect(profile->cookieStore(), &QWebEngineCookieStore::cookieAdded,
                     [&](const QNetworkCookie& c) { stored |= c.name() == "login"; });
    EXPECT_EQ(TitleAfterLoad(*profile, server.Url("/login.html"),
                             [](const QString& t) { return t == "signed in"; }),
              "signed in");
    EXPECT_TRUE(WaitUntil([&] { return stored; }));
  }
  // The engine writes its cookie file on its own thread as the profile goes.
  EXPECT_TRUE(WaitUntil([&] {
    const std::optional<std::string> bytes = common::ReadWholeFile(folder / "Cookies");
    return bytes && bytes->find("alice") != std::string::npos;
  }));
  std::unique_ptr<QWebEngineProfile> reopened = OpenPersistentProfile(folder);
  EXPECT_EQ(TitleAfterLoad(*reopened, server.Url("/whoami.html"),
                           [](const QString& t) { return t.startsWith("cookies:"); }),
            "cookies:login=alice");
}

TEST(PersistentProfileTest, TheProfileFolderIsTheOwnersOnly) {
  testing_support::TempDir home;
  const std::filesystem::path fresh = home / "a" / "WebProfile";
  const std::filesystem::path loose = home / "WebProfile";
  std::filesystem::create_directories(loose);
  std::filesystem::permissions(loose, std::filesystem::perms::all);
  for (const std::filesystem::path& folder : {fresh, loose}) {
    std::unique_ptr<QWebEngineProfile> profile = OpenPersistentProfile(folder);
    EXPECT_EQ(profile->persistentStoragePath().toStdString(), folder.string());
    EXPECT_EQ(Mode(folder), std::filesystem::perms::owner_all) << folder;
  }
}

}  // namespace
}  // namespace platform
