#include "browser/prefetch/ui/engine_cookie_mirror.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <cstdlib>
#include <memory>
#include <string>

#include "browser/prefetch/ui/support/logging_server.h"
#include "common/file_io.h"
#include "platform/ui/support/wait_until.h"
#include "platform/webengine/persistent_profile.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using test_support::LoggingServer;
using test_support::WaitUntil;

// One start of the program, in a process of its own as a restart is: the profile kept in the
// folder and the jar made as the program makes them; writes the Cookie header the jar gives for
// the address at once into the result file, then loads the address in a page. Runs only when a
// parent test starts it.
TEST(EngineCookieMirrorRun, WritesTheJarsCookiesForTheAddressAndLoadsIt) {
  const char* folder = std::getenv("MIRROR_RUN_FOLDER");
  if (!folder) GTEST_SKIP() << "started by TheJarHoldsTheLoginTheEngineKeptFromTheLastRun";
  const std::string url = std::getenv("MIRROR_RUN_URL");
  const std::vector<platform::KeptCookie> kept = platform::ReadKeptEngineCookies(folder, nullptr);
  std::unique_ptr<QWebEngineProfile> profile = platform::OpenPersistentProfile(folder);
  auto jar = std::make_shared<CookieJar>();
  new EngineCookieMirror(*profile->cookieStore(), jar, kept);
  ASSERT_TRUE(
      common::WriteFileAtomic(std::getenv("MIRROR_RUN_RESULT"), jar->CookieHeaderFor(url, 0)));
  {
    QWebEnginePage page(profile.get());
    page.load(QUrl(QString::fromStdString(url)));
    ASSERT_TRUE(WaitUntil([&] { return page.title() == "done"; }));
  }
  // The engine writes its cookie file when the profile goes.
  profile.reset();
}

TEST(EngineCookieMirrorTest, TheJarHoldsTheLoginTheEngineKeptFromTheLastRun) {
  testing_support::TempDir home;
  LoggingServer server;
  // A session login the page's scripts cannot read, as sites set it.
  server.Serve("/login.html", "<html><head><title>done</title></head></html>", "text/html",
               "sid=user-alice; Path=/; HttpOnly");
  server.Serve("/page.html", "<html><head><title>done</title></head></html>");
  auto run = [&](const std::string& path) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("MIRROR_RUN_FOLDER", QString::fromStdString((home / "WebProfile").string()));
    environment.insert("MIRROR_RUN_URL", QString::fromStdString(server.Url(path)));
    environment.insert("MIRROR_RUN_RESULT", QString::fromStdString((home / "result").string()));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=EngineCookieMirrorRun.*"});
    EXPECT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    return common::ReadWholeFile(home / "result").value_or("<none>");
  };
  EXPECT_EQ(run("/login.html"), "");
  EXPECT_EQ(run("/page.html"), "sid=user-alice");
  // The engine sent the login too: the jar holds what the engine holds.
  ASSERT_FALSE(server.Log().empty());
  EXPECT_EQ(server.Log().back().cookie, "sid=user-alice");
}

}  // namespace
}  // namespace vorlane
