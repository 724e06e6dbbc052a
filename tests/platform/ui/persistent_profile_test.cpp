#include "platform/webengine/persistent_profile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/codeset.h"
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

// One run of the program, in a process of its own as a restart is: loads `url` in a page of the
// profile kept in `folder` and writes the title the page ends with into `result`. Runs only when
// a parent test starts it.
TEST(PersistentProfileRun, LoadsAPageAndWritesItsTitle) {
  const char* folder = std::getenv("PROFILE_RUN_FOLDER");
  if (!folder) GTEST_SKIP() << "started by ASessionLoginSurvivesARestart";
  std::unique_ptr<QWebEngineProfile> profile = OpenPersistentProfile(folder);
  const std::string title = TitleAfterLoad(*profile, std::getenv("PROFILE_RUN_URL"),
                                           [](const QString& t) { return t.startsWith("done"); });
  // The engine writes its cookie file when the profile goes.
  profile.reset();
  ASSERT_TRUE(common::WriteFileAtomic(std::getenv("PROFILE_RUN_RESULT"), title));
}

TEST(PersistentProfileTest, ASessionLoginSurvivesARestart) {
  testing_support::TempDir home;
  LoopbackServer server;
  // A session cookie (no expiry), as most logins set, and a page that shows what it can read.
  server.Serve("/login.html",
               "<html><head><script>document.cookie='login=alice; path=/';"
               "document.title='done signed in';</script></head><body></body></html>");
  server.Serve("/whoami.html",
               "<html><head><script>document.title='done cookies:' + document.cookie;"
               "</script></head><body></body></html>");
  auto run = [&](const std::string& path) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PROFILE_RUN_FOLDER",
                       QString::fromStdString((home / "WebProfile").string()));
    environment.insert("PROFILE_RUN_URL", QString::fromStdString(server.Url(path)));
    environment.insert("PROFILE_RUN_RESULT", QString::fromStdString((home / "result").string()));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PersistentProfileRun.*"});
    EXPECT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    return common::ReadWholeFile(home / "result").value_or("<none>");
  };
  EXPECT_EQ(run("/login.html"), "done signed in");
  EXPECT_EQ(run("/whoami.html"), "done cookies:login=alice");
}

// Text and HTML pages served without any code set show their Japanese as it was written.
TEST(PersistentProfileTest, PagesWithoutACodeSetShowInTheOneTheyWereWrittenIn) {
  testing_support::TempDir home;
  LoopbackServer server;
  const std::string text = "明日は駅前の本屋で新しい小説を買います。";
  const struct {
    const char* code_set;
    std::string bytes;
  } kCases[] = {
      {"UTF-8", text},
      {"Shift_JIS", common::Utf8ToCp932(text)},
      {"EUC-JP",
       "\xCC\xC0\xC6\xFC\xA4\xCF\xB1\xD8\xC1\xB0\xA4\xCE\xCB\xDC\xB2\xB0\xA4\xC7\xBF\xB7\xA4\xB7"
       "\xA4\xA4\xBE\xAE\xC0\xE2\xA4\xF2\xC7\xE3\xA4\xA4\xA4\xDE\xA4\xB9\xA1\xA3"},
  };
  std::unique_ptr<QWebEngineProfile> profile = OpenPersistentProfile(home / "WebProfile");
  QWebEnginePage page(profile.get());
  for (const auto& c : kCases) {
    for (const std::string type : {"text/plain", "text/html"}) {
      const std::string path = "/" + std::string(c.code_set) + "/" + type;
      server.Serve(
          path, type == "text/html" ? "<html><body>" + c.bytes + "</body></html>" : c.bytes, type);
      std::optional<bool> loaded;
      const QMetaObject::Connection done =
          QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool ok) { loaded = ok; });
      page.load(QUrl(QString::fromStdString(server.Url(path))));
      ASSERT_TRUE(WaitUntil([&] { return loaded.has_value(); })) << path;
      QObject::disconnect(done);
      std::optional<QString> shown;
      page.runJavaScript("document.characterSet + ' ' + document.body.innerText.trim()",
                         [&](const QVariant& v) { shown = v.toString(); });
      ASSERT_TRUE(WaitUntil([&] { return shown.has_value(); })) << path;
      EXPECT_EQ(shown->toStdString(), c.code_set + (" " + text)) << path;
    }
  }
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
