/*
 * Puts a set of page windows on real web views, with fakes standing in for the host, dialogs and
 * shell, so that a test can navigate and look at the outcome. Activation and close requests from
 * the frames are passed on to the page windows, while Open and Eval wait for answers that arrive
 * asynchronously. A QApplication must exist first, because the members include widgets.
 */
#pragma once

#include <QCoreApplication>
#include <QMdiArea>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <optional>
#include <string>

#include "browser/core/command_ids.h"
#include "browser/core/vorlane_commands.h"
#include "browser/pages/page_fixture.h"
#include "browser/pages/page_windows.h"
#include "browser/pages/ui/qt_page_frame.h"
#include "platform/fake/recording_shell.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_ui_thread.h"
#include "platform/ui/support/loopback_server.h"
#include "platform/ui/support/wait_until.h"

namespace vorlane::testing {

// The page windows of one multiple-document area on the real engine, with a loopback server
// for their pages.
struct EnginePageWindows {
  EnginePageWindows()
      : factory(&area, nullptr),
        commands(VorlaneCommands()),
        ui(&area),
        fill({lists.top, lists.prefetch_queue, lists.visited_urls, lists.flags, commands, ui,
              list_work}),
        windows({commands, status, host.url_box, host, events, factory, clock, ui, dialogs, shell,
                 fill}) {
    events.Subscribe(host);
    factory.OnActivated([this](PageFrame& f) { windows.Activated(f); });
    factory.OnCloseRequested([this](PageFrame& f) { windows.Closed(f); });
    area.resize(1000, 760);
    area.show();
    status.Resize(1000);
  }
  ~EnginePageWindows() {
    while (windows.TabCount() > 0) windows.Closed(windows.Tab(0).Frame());
    // deleteLater destroys an object only when its DeferredDelete event is delivered, so that is
    // done here, while the members are still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QWebEngineView* Widget(int tab = 0) {
    return static_cast<QtPageFrame&>(windows.Tab(tab).Frame()).EngineView().widget();
  }
  platform::WebView& View(int tab = 0) { return windows.Tab(tab).View(); }

  // Opens `path` through UrlNav and waits until the completion poll has found it complete.
  bool Open(const std::string& path) {
    const std::string url = server.Url(path);
    windows.UrlNav(url);
    return test_support::WaitUntil([&] {
      // The tab count is tested first because View() reads tab 0, which does not exist before a
      // window has opened.
      return windows.TabCount() >= 1 && View().LocationUrl() == url && !View().Busy() &&
             commands.Enabled(cmd::kSavePage) && windows.Tab(0).LastLocation == url;
    });
  }

  // Runs `script` in the page's own world and returns its result once it has come.
  QVariant Eval(const QString& script, int tab = 0) {
    std::optional<QVariant> result;
    Widget(tab)->page()->runJavaScript(script, [&](const QVariant& v) { result = v; });
    test_support::WaitUntil([&] { return result.has_value(); });
    // If the wait ends without an answer, the caller gets an invalid QVariant.
    return result.value_or(QVariant());
  }

  // Members are built in this order and destroyed in reverse: windows refers to many of the
  // others, so it stands last.
  test_support::LoopbackServer server;
  QMdiArea area;
  QtPageFrameFactory factory;
  CommandTable commands;
  StatusBarModel status_model;
  PageStatusBar status{status_model};
  FakeHost host;
  PageEvents events;
  platform::QtClock clock;
  platform::QtUiThread ui;
  platform::ScriptedDialogs dialogs;
  platform::RecordingShell shell;
  UrlLists lists;
  platform::BackgroundTasks list_work;
  TopListFill fill;
  PageWindows windows;
};

}  // namespace vorlane::testing
