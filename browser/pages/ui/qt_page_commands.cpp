#include "browser/pages/ui/qt_page_commands.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "browser/pages/page_window.h"
#include "browser/pages/ui/find_bar.h"
#include "browser/pages/ui/qt_page_frame.h"
#include "common/date_time.h"
#include "platform/qt/dialog_owner.h"
#include "platform/qt/qt_text.h"

namespace vorlane {

namespace {

// Gives null for a frame of another kind, in which case Run does nothing.
QtPageFrame* QtFrameOf(PageWindow& window) { return dynamic_cast<QtPageFrame*>(&window.Frame()); }

// A preview waits this long at most for the engine to print a page into it.
constexpr int kPreviewWaitMs = 60000;

// The suffix is compared in lower case, so "a.MHT" also counts as a single file.
bool IsSingleFile(const std::filesystem::path& file) {
  const QString suffix = QFileInfo(QString::fromStdString(file.string())).suffix().toLower();
  return suffix == QLatin1String("mht") || suffix == QLatin1String("mhtml");
}

QString SecurityText(int lock_state) {
  if (lock_state == 0) return QStringLiteral("保護されていない接続");
  if (lock_state == 1) return QStringLiteral("保護されていない部分を含む接続");
  return QStringLiteral("保護された接続 (HTTPS)");
}

}  // namespace

QtPageCommands::QtPageCommands(QWidget* window, platform::Dialogs& dialogs)
    : window_(window), dialogs_(dialogs), printer_(std::make_unique<QPrinter>()) {}

// The find bar is a child of the window, which may have deleted it already; the weak pointer is
// then null.
QtPageCommands::~QtPageCommands() {
  if (find_bar_) delete find_bar_.data();
}

void QtPageCommands::Run(PageWindow& window, PageCommand command) {
  QtPageFrame* frame = QtFrameOf(window);
  if (!frame) return;
  QWebEngineView* view = frame->EngineView().widget();
  QWebEnginePage* page = view->page();
  switch (command) {
    case PageCommand::kSave:
      Save(view, page->title());
      break;
    case PageCommand::kPageSetup:
      PageSetup();
      break;
    case PageCommand::kPrint:
      Print(view);
      break;
    case PageCommand::kPrintPreview:
      Preview(view);
      break;
    case PageCommand::kViewSource:
      platform::OpenSeparateBrowserWindow(
          QUrl(QStringLiteral("view-source:") + page->url().toString(QUrl::FullyEncoded)),
          page->profile(), frame->EngineView().Log());
      break;
    case PageCommand::kProperties:
      Properties(window);
      break;
    case PageCommand::kCopy:
      page->triggerAction(QWebEnginePage::Copy);
      break;
    case PageCommand::kSelectAll:
      page->triggerAction(QWebEnginePage::SelectAll);
      break;
    case PageCommand::kClearSelection:
      page->triggerAction(QWebEnginePage::Unselect);
      break;
    case PageCommand::kFind:
      ShowFind(view);
      break;
  }
}

void QtPageCommands::Say(const char* utf8_text) {
  dialogs_.Message(common::Utf8ToCp932(utf8_text), platform::MessageKind::kWarning,
                   platform::DialogButtons::kOk);
}

void QtPageCommands::Save(QWebEngineView* view, const QString& title) {
  QString name = title.isEmpty() ? QStringLiteral("page") : title;
  // Replaces characters that file names cannot hold on Windows: "a/b: c" becomes "a_b_ c", and the
  // dialog then proposes "a_b_ c.html".
  name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
  const auto file = dialogs_.ChooseSaveFile(
      common::Utf8ToCp932("Webページを保存"), (name + ".html").toStdString(),
      common::Utf8ToCp932(
          "Webページ、完全 (*.html *.htm);;Webアーカイブ、単一ファイル (*.mhtml *.mht)"));
  // A cancelled dialog returns no file, and nothing is saved.
  if (file) SaveTo(view, *file);
}

// Reports through `done`, if given: false at once for a folder that cannot be written, otherwise
// the result when the engine's download ends. The watcher is connected before save is called, so
// that the request cannot be missed.
void QtPageCommands::SaveTo(QWebEngineView* view, const std::filesystem::path& file,
                            std::function<void(bool)> done) {
  const QString path = QString::fromStdString(file.string());
  const QFileInfo folder(QFileInfo(path).absolutePath());
  if (!folder.isDir() || !folder.isWritable()) {
    Say("このフォルダには書き込めないため、ページを保存できません。");
    if (done) done(false);
    return;
  }
  QPointer<QWebEnginePage> page(view->page());
  QWebEngineProfile* profile = page->profile();
  // The engine saves through a download of the profile; this watches the one for this page.
  auto* watch = new QObject(this);
  connect(profile, &QWebEngineProfile::downloadRequested, watch,
          [this, page, watch, done](QWebEngineDownloadRequest* request) {
            // The profile is shared, so ordinary downloads and saves of other pages arrive here
            // too; they are passed over and the watcher keeps waiting.
            if (!request->isSavePageDownload() || request->page() != page) return;
            watch->deleteLater();
            // Only a request that still waits for a decision is accepted.
            if (request->state() == QWebEngineDownloadRequest::DownloadRequested) {
              request->accept();
            }
            auto finished = [this, request, done] {
              const bool ok = request->state() == QWebEngineDownloadRequest::DownloadCompleted;
              if (!ok) Say("ページを保存できませんでした。");
              if (done) done(ok);
            };
            // A download that has already finished will not signal it again, so its result is
            // handled directly.
            if (request->isFinished()) {
              finished();
            } else {
              connect(request, &QWebEngineDownloadRequest::isFinishedChanged, this, finished);
            }
          });
  page->save(path, IsSingleFile(file) ? QWebEngineDownloadRequest::MimeHtmlSaveFormat
                                      : QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
}

void QtPageCommands::PageSetup() {
  QPageSetupDialog dialog(printer_.get(), platform::DialogOwner(window_));
  dialog.exec();
}

void QtPageCommands::Print(QWebEngineView* view) {
  // Checked before the dialog opens, so the user is not asked for settings that could not be used.
  if (printing_) return;
  QPrintDialog dialog(printer_.get(), platform::DialogOwner(window_));
  if (dialog.exec() != QDialog::Accepted) return;
  PrintInto(view, printer_.get());
}

// Starts the print and returns before it is done, so `printer` must stay alive until the engine
// has finished. `done` is called for success and failure, but not when the view is destroyed.
void QtPageCommands::PrintInto(QWebEngineView* view, QPrinter* printer,
                               std::function<void(bool)> done) {
  printing_ = true;
  auto* watch = new QObject(this);
  // The finish lambda is copied into three connections; the shared flag lets all copies see that
  // one of them has already run.
  auto ended = std::make_shared<bool>(false);
  // Once, whichever comes first: the engine's end of the print, or the view going.
  auto finish = [this, watch, ended, done](bool ok, bool view_alive) {
    if (*ended) return;
    *ended = true;
    watch->deleteLater();
    printing_ = false;
    if (!view_alive) return;
    if (!ok) Say("印刷できませんでした。");
    if (done) done(ok);
  };
  // The two ways of printing below report through different signals: print through the view's,
  // printToPdf through the page's.
  connect(view, &QWebEngineView::printFinished, watch, [finish](bool ok) { finish(ok, true); });
  connect(view->page(), &QWebEnginePage::pdfPrintingFinished, watch,
          [finish](const QString&, bool ok) { finish(ok, true); });
  connect(view, &QObject::destroyed, watch, [finish] { finish(false, false); });
  // Into a PDF file the engine writes its own PDF, which keeps the text as text; other
  // printers get the pages the engine renders for them.
  if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
    view->page()->printToPdf(printer->outputFileName(), printer->pageLayout(),
                             printer->pageRanges());
  } else {
    view->print(printer);
  }
}

void QtPageCommands::Preview(QWebEngineView* view) {
  if (printing_) return;
  QPointer<QWebEngineView> target(view);
  QPrintPreviewDialog preview(printer_.get(), platform::DialogOwner(window_));
  preview.setWindowTitle(QStringLiteral("印刷プレビュー"));
  // The preview paints while it asks; the engine prints asynchronously, so the request waits
  // (running events, with a deadline) until the engine has printed into it.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, target](QPrinter* printer) {
    if (!target || printing_) return;
    QEventLoop wait;
    // The engine may finish after the deadline, when this loop no longer exists; the weak pointer
    // turns that late quit into nothing.
    QPointer<QEventLoop> waiting(&wait);
    auto finished = std::make_shared<bool>(false);
    PrintInto(target, printer, [waiting, finished](bool) {
      *finished = true;
      if (waiting) waiting->quit();
    });
    QTimer::singleShot(kPreviewWaitMs, &wait, &QEventLoop::quit);
    // PrintInto does not call its callback when the view goes, so the loop has to be ended here.
    connect(target, &QObject::destroyed, &wait, &QEventLoop::quit);
    // If the print ended inside PrintInto, quit came before the loop ran and would have no effect,
    // so the wait is skipped.
    if (!*finished) wait.exec();
  });
  preview.exec();
}

void QtPageCommands::Properties(PageWindow& window) {
  QtPageFrame* frame = QtFrameOf(window);
  const int lock = window.LockState;
  QPointer<QWidget> owner(window_);
  frame->EngineView().ReadProperties([owner, lock](platform::PageProperties p) {
    auto* dialog = new QDialog(platform::DialogOwner(owner));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName("PagePropertiesDialog");
    dialog->setWindowTitle(QStringLiteral("プロパティ"));
    auto* form = new QFormLayout(dialog);
    auto line = [dialog](const QString& text) {
      // What a page wrote is shown as it is, never read as markup.
      auto* label = new QLabel(dialog);
      label->setTextFormat(Qt::PlainText);
      label->setText(text);
      label->setTextInteractionFlags(Qt::TextSelectableByMouse);
      label->setWordWrap(true);
      return label;
    };
    const QString size =
        p.size < 0 ? QStringLiteral("不明")
                   : QString::fromStdString(common::Cp932ToUtf8(common::FormatThousands(p.size))) +
                         QStringLiteral(" バイト");
    form->addRow(line(QStringLiteral("タイトル:")), line(p.title));
    form->addRow(line(QStringLiteral("アドレス:")), line(p.url));
    form->addRow(line(QStringLiteral("サイズ:")), line(size));
    form->addRow(line(QStringLiteral("更新日時:")), line(p.last_modified));
    form->addRow(line(QStringLiteral("文字コード:")), line(p.code_set));
    form->addRow(line(QStringLiteral("セキュリティ:")), line(SecurityText(lock)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    form->addRow(buttons);
    dialog->resize(520, dialog->sizeHint().height());
    dialog->show();
  });
}

FindBar* QtPageCommands::Find() const { return find_bar_.data(); }

void QtPageCommands::ShowFind(QWebEngineView* view) {
  // Created on first use and then reused, which keeps the last search text; a bar that was
  // destroyed is created again.
  if (!find_bar_) find_bar_ = new FindBar(window_);
  find_bar_->ShowFor(view);
}

}  // namespace vorlane
