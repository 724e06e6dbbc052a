#include <QDir>
#include <QStringList>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "browser/pages/ui/qt_page_frame.h"
#include "browser/prefetch/cache_folder.h"
#include "browser/prefetch/page_store.h"
#include "browser/prefetch/store_served_content.h"
#include "browser/prefetch/ui/engine_cookie_mirror.h"
#include "browser/shell/command_line.h"
#include "browser/shell/crawler_launch.h"
#include "browser/shell/ui/profile_engine_controls.h"
#include "browser/shell/ui/tform1.h"
#include "browser/shell/ui/vorlane_application.h"
#include "browser/shell/vorlane_model.h"
#include "browser/sources/bookmark_import.h"
#include "browser/sources/favorites_folder.h"
#include "browser/sources/ui/add_favourite_dialog.h"
#include "platform/background_task.h"
#include "platform/core/curl_http_client.h"
#include "platform/core/handoff_folder.h"
#include "platform/core/kept_engine_cookies.h"
#include "platform/core/libxml2_xml.h"
#include "platform/core/linux_system.h"
#include "platform/core/local_browser_bookmarks.h"
#include "platform/core/pcre2_regex.h"
#include "platform/core/sqlite_history_store.h"
#include "platform/core/unix_handoff_client.h"
#include "platform/failure_log.h"
#include "platform/qt/japanese_locale.h"
#include "platform/qt/program_start.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_ui_thread.h"
#include "platform/webengine/persistent_profile.h"
#include "platform/webengine/stored_content_scheme.h"

namespace {

// An unset variable gives nullopt, while one set to nothing gives an empty string, so the caller
// can tell them apart. The value is copied because getenv's storage may change later.
std::optional<std::string> EnvValue(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

}  // namespace

int main(int argc, char** argv) {
  if (auto code = platform::AnswerVersion(argc, argv, "Vorlane")) return *code;
  {
    const vorlane::VorlaneArguments early =
        vorlane::ParseVorlaneArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (early.help) {
      std::fputs(vorlane::VorlaneUsage().c_str(), stdout);
      return 0;
    }
    if (!early.error.empty()) {
      std::fprintf(stderr, "vorlane: %s\n%s", early.error.c_str(), vorlane::VorlaneUsage().c_str());
      return 2;
    }
  }
  platform::KeepWebEngineQuiet();
  platform::UseJapaneseLocale();
  platform::RegisterStoredContentScheme();
  // Failures nobody is shown go to standard error, and to the home's log once it is known.
  const auto failure_log = std::make_shared<platform::FailureLog>();
  vorlane::VorlaneApplication app(argc, argv, failure_log);
  platform::InstallJapaneseTranslations(app);
  app.setApplicationName("vorlane");
  app.setApplicationDisplayName("Vorlane");
  const common::HomeRules rules{"vorlane", "VORLANE_HOME", "Vn_set1.ini"};
  // The search options are taken out here, in the locale's encoding as Qt read them; the
  // program start reads the rest.
  const QStringList given = QCoreApplication::arguments();
  std::vector<std::string> given_utf8;
  for (qsizetype i = 1; i < given.size(); ++i) given_utf8.push_back(given[i].toStdString());
  const vorlane::VorlaneArguments options = vorlane::ParseVorlaneArguments(given_utf8);
  QStringList start_arguments{given.value(0)};
  for (const std::string& a : options.rest) start_arguments << QString::fromStdString(a);
  platform::ProgramStart start =
      platform::PrepareProgram(rules, "Vorlane", ":/home/vorlane", start_arguments);
  if (start.exit_code) return *start.exit_code;
  failure_log->OpenFile(start.home / "vorlane.log");

  std::vector<std::string> arguments;
  for (const QString& argument : start.arguments) {
    arguments.push_back(platform::Cp932FromQString(argument));
  }
  platform::QtUiThread ui(&app);
  platform::QtClock clock;
  platform::LinuxSystem system;
  platform::QtDialogs dialogs(nullptr);
  platform::QtShell shell;
  // Cookies, local storage and the HTTP cache kept in the home, so that a login survives a
  // restart; every page window and the prefetch threads' view of the cookies use it.
  // The cookies the engine kept are read before it opens its folder: it never tells them.
  const std::vector<platform::KeptCookie> kept_cookies =
      platform::ReadKeptEngineCookies(start.home / "WebProfile", failure_log.get());
  const std::unique_ptr<QWebEngineProfile> profile =
      platform::OpenPersistentProfile(start.home / "WebProfile");
  vorlane::ProfileEngineControls engine(*profile);
  vorlane::QtPageFrameFactory frames(profile.get(), failure_log.get());
  platform::Libxml2Xml xml;
  platform::Pcre2Regex regex;
  platform::QtClipboard clipboard;
  platform::SqliteHistoryStore history(start.home / "Vn_history.sqlite");
  platform::CurlHttpClientFactory http;
  vorlane::AddFavouriteDialog favourite_prompt(nullptr);

  vorlane::VorlaneModel model({.home = start.home,
                               .working_dir = std::filesystem::current_path(),
                               .system = system,
                               .dialogs = dialogs,
                               .shell = shell,
                               .ui = ui,
                               .clock = clock,
                               .engine = engine,
                               .errors = app,
                               .page_frames = frames,
                               .xml = xml,
                               .regex = regex,
                               .clipboard = clipboard,
                               .history = history,
                               .http = http,
                               .favourite_prompt = favourite_prompt,
                               .arguments = arguments,
                               .failure_log = failure_log});
  vorlane::SystemWallClock wall_clock;
  const auto page_store = std::make_shared<vorlane::PageStore>(
      vorlane::PrefetchCacheFolder(
          start.home, {EnvValue("XDG_DATA_HOME"), EnvValue("XDG_CACHE_HOME"), EnvValue("HOME")}),
      wall_clock, vorlane::PageStore::kDefaultCapBytes, failure_log.get());
  // The prefetch threads ask as the user's browser: the engine's user agent and the user's
  // cookies, which they read from a copy kept in step with the profile's store.
  const auto user_cookies = std::make_shared<vorlane::CookieJar>();
  // Owned by the store.
  new vorlane::EngineCookieMirror(*profile->cookieStore(), user_cookies, kept_cookies);
  model.AttachPrefetch({page_store, std::make_shared<platform::CurlHttpClientFactory>(),
                        user_cookies, profile->httpUserAgent().toStdString()});
  // The page windows show what the prefetch threads fetched.
  vorlane::StoreServedContent served_pages(page_store, user_cookies);
  platform::InstallStoredContent(profile.get(), served_pages);
  vorlane::TForm1 window(model, frames, engine);
  // The hand-off of a list to the crawler, which it starts when none serves it yet.
  platform::UnixHandoffClient handoff(platform::HandoffFolder());
  vorlane::CrawlerLaunch crawler_launch({model, dialogs, ui, shell, handoff});

  // Bookmarks of the other browsers under the user's home, taken into the favourites.
  platform::LocalBrowserBookmarks browser_bookmarks(QDir::homePath().toStdString(),
                                                    failure_log.get());
  vorlane::BookmarkImport bookmark_import({model.Commands(), model.PageStatus(), browser_bookmarks,
                                           vorlane::FavoritesFolder(start.home), ui,
                                           model.SourceTasks()});
  model.FormCreate();
  auto cp932 = [](const std::string& utf8) {
    return platform::Cp932FromQString(QString::fromStdString(utf8));
  };
  if (options.site && !model.SelectSite(cp932(*options.site))) {
    std::fprintf(stderr, "%s\n",
                 QString::fromStdString(vorlane::UnknownSiteMessage(*options.site))
                     .toLocal8Bit()
                     .constData());
  } else if (options.search) {
    model.SearchAtStart(cp932(*options.search));
  }
  platform::CloseOnTerminationSignals(&window);
  window.show();
  const int code = app.exec();
  platform::FailureLogStream shutdown_lines(failure_log.get(), "vorlane");
  platform::EndAtOnceIfWorkersLeft("vorlane", model.FormDestroy(), code, shutdown_lines);
  return code;
}
