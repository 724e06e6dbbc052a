#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

#include "browser/pages/page_commands.h"
#include "platform/dialogs.h"

class QPrinter;
class QWebEngineView;
class QWidget;

namespace vorlane {

class FindBar;

// The page commands on QtWebEngine and Qt's dialogs: save (the engine saves the page, whole or
// as one file, into the file a save dialog gives), page setup (kept in the printer of the next
// print), print and preview (the engine prints into that printer), the source in a window of
// its own, the properties dialog, copy, select all and clearing the selection (the engine's
// page actions) and the find bar. A failed save or print says so. UI thread only; the window
// (the owner of the dialogs) and the dialogs outlive it.
class QtPageCommands : public QObject, public PageCommandRunner {
  Q_OBJECT
 public:
  QtPageCommands(QWidget* window, platform::Dialogs& dialogs);
  ~QtPageCommands() override;

  void Run(PageWindow& window, PageCommand command) override;

  // The steps behind the dialogs. Each reports its end through `done` (true on success), on
  // the UI thread, unless the view went first.
  // Saves the page of `view` as `file`: one file for ".mht" and ".mhtml", else the page with
  // a folder of its parts. A folder that cannot be written is said at once.
  void SaveTo(QWebEngineView* view, const std::filesystem::path& file,
              std::function<void(bool)> done = {});
  // Prints the page of `view` into `printer`, which must outlive the print.
  void PrintInto(QWebEngineView* view, QPrinter* printer, std::function<void(bool)> done = {});

  QPrinter& Printer() { return *printer_; }
  FindBar* Find() const;

 private:
  void Save(QWebEngineView* view, const QString& title);
  void PageSetup();
  void Print(QWebEngineView* view);
  void Preview(QWebEngineView* view);
  void Properties(PageWindow& window);
  void ShowFind(QWebEngineView* view);
  void Say(const char* utf8_text);

  QPointer<QWidget> window_;
  platform::Dialogs& dialogs_;
  std::unique_ptr<QPrinter> printer_;
  bool printing_ = false;
  QPointer<FindBar> find_bar_;
};

}  // namespace vorlane
