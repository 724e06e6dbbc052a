// The page commands on the real engine and Qt's printing, on loopback pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QWebEngineView>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "browser/pages/page_commands.h"
#include "browser/pages/ui/find_bar.h"
#include "browser/pages/ui/qt_page_commands.h"
#include "browser/pages/ui/support/engine_page_windows.h"
#include "common/codeset.h"
#include "platform/fake/recording_shell.h"
#include "platform/ui/support/separate_windows.h"
#include "platform/ui/support/wait_until.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using test_support::WaitUntil;

// Exercises the page commands and their Qt runner against a real engine: printing to PDF, saving,
// zoom, properties, find, view source and copy. The fixture attaches the runner to the commands,
// so a test can either execute a command and go through both, or call the runner directly and get
// the outcome in a callback. Results are read from written files, recorded dialogs, widgets or the
// page's own script. Most of them arrive later, so the tests poll for them before checking.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class PageCommandsEngineTest : public ::testing::Test {
 protected:
  PageCommandsEngineTest()
      : runner_(&p_.area, p_.dialogs),
        commands_(
            {p_.commands, p_.windows, p_.events, p_.host.url_box, shell_, settings_, home_page_}) {
    commands_.AttachRunner(&runner_);
    p_.server.Serve("/dot.gif", test_support::TinyGif(), "image/gif");
    // Several tests share this page. The body holds "apple" just once, which the find test's "1 /
    // 1" depends on, and the Japanese line and the image are looked for after printing, saving or
    // copying.
    p_.server.Serve("/page.html",
                    "<html><head><meta charset='utf-8'><title>印刷の頁</title></head>"
                    "<body><h1>Printed apple</h1><p>りんごの頁 and a pear</p>"
                    "<img src='/dot.gif'></body></html>");
  }
  // The source window opened by a test is a top-level widget that the test leaves open. The
  // destructor's body runs before the members are destroyed, so such windows close while the page
  // windows still exist.
  ~PageCommandsEngineTest() override { test_support::CloseSeparateBrowserWindows(); }

  QWebEngineView* Widget() { return p_.Widget(); }

  testing::EnginePageWindows p_;
  platform::RecordingShell shell_;
  PageSettings settings_;
  std::string home_page_ = "about:blank";
  // Declared before the commands because they are handed its address, so it is destroyed after
  // them.
  QtPageCommands runner_;
  PageCommands commands_;
  testing_support::TempDir dir_;
};

TEST_F(PageCommandsEngineTest, PrintingIntoAPdfPrinterWritesThePagesText) {
  ASSERT_TRUE(p_.Open("/page.html"));
  const std::filesystem::path pdf = dir_.path() / "page.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  // Left empty until the callback runs, which keeps "not answered yet" apart from "answered with
  // failure".
  std::optional<bool> printed;
  runner_.PrintInto(Widget(), &printer, [&](bool ok) { printed = ok; });
  ASSERT_TRUE(WaitUntil([&] { return printed.has_value(); }, 60000));
  EXPECT_TRUE(*printed);
  EXPECT_EQ(ReadFile(pdf).substr(0, 5), "%PDF-");
  const std::filesystem::path text = dir_.path() / "page.txt";
  // Needs the pdftotext program on the search path. A program that cannot be started gives a
  // negative result, so that fails here too. Extracting words shows that the PDF holds real text
  // and not just a picture of the page.
  ASSERT_EQ(QProcess::execute("pdftotext", {QString::fromStdString(pdf.string()),
                                            QString::fromStdString(text.string())}),
            0);
  const std::string words = ReadFile(text);
  EXPECT_NE(words.find("Printed apple"), std::string::npos) << words;
  EXPECT_NE(words.find("りんごの頁"), std::string::npos) << words;
}

TEST_F(PageCommandsEngineTest, APrintThatFailsSaysSo) {
  ASSERT_TRUE(p_.Open("/page.html"));
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  // The parent folder does not exist, so the printer cannot create its file. The failure has to
  // show twice: as false in the callback and as a single warning dialog.
  printer.setOutputFileName(
      QString::fromStdString((dir_.path() / "no-such-folder" / "page.pdf").string()));
  std::optional<bool> printed;
  runner_.PrintInto(Widget(), &printer, [&](bool ok) { printed = ok; });
  ASSERT_TRUE(WaitUntil([&] { return printed.has_value(); }, 60000));
  EXPECT_FALSE(*printed);
  ASSERT_EQ(p_.dialogs.asked.size(), 1u);
  EXPECT_EQ(p_.dialogs.asked[0].kind, platform::MessageKind::kWarning);
}

TEST_F(PageCommandsEngineTest, SaveWritesTheCompletePageWhereTheDialogSays) {
  ASSERT_TRUE(p_.Open("/page.html"));
  const std::filesystem::path file = dir_.path() / "saved.html";
  // The answer must be queued before the command runs, since the save asks for its path through
  // these dialogs.
  p_.dialogs.path_answers.push_back(file);
  ASSERT_TRUE(p_.commands.Execute(cmd::kSavePage));
  ASSERT_TRUE(WaitUntil(
      [&] {
        return std::filesystem::exists(file) &&
               std::filesystem::exists(dir_.path() / "saved_files");
      },
      30000));
  // The file can exist before its content is complete, so the text is polled for separately.
  EXPECT_TRUE(WaitUntil([&] { return ReadFile(file).find("りんごの頁") != std::string::npos; }));
  bool image_saved = false;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path() / "saved_files")) {
    image_saved |= entry.path().extension() == ".gif";
  }
  EXPECT_TRUE(image_saved);
  EXPECT_TRUE(p_.dialogs.asked.size() == 1) << "a successful save says nothing";
}

TEST_F(PageCommandsEngineTest, ASaveIntoAFolderThatCannotBeWrittenSaysSo) {
  ASSERT_TRUE(p_.Open("/page.html"));
  // A regular file stands where the save needs a folder, so nothing can be created below it. The
  // temporary stream closes at the end of the statement, which puts the file on disk before the
  // save starts.
  std::ofstream(dir_.path() / "plain-file") << "x";
  std::optional<bool> saved;
  runner_.SaveTo(Widget(), dir_.path() / "plain-file" / "page.html", [&](bool ok) { saved = ok; });
  // Checked without a wait: this refusal has to be reported before SaveTo returns.
  ASSERT_TRUE(saved.has_value());
  EXPECT_FALSE(*saved);
  ASSERT_EQ(p_.dialogs.asked.size(), 1u);
  EXPECT_EQ(p_.dialogs.asked[0].kind, platform::MessageKind::kWarning);
}

TEST_F(PageCommandsEngineTest, TheZoomReachesEveryNewlyLoadedPage) {
  struct Case {
    int percent;
    double engine_factor;
    QString body_zoom;
  };
  int n = 0;
  // Qt accepts zoom factors from 0.25 to 5, so 150 percent is set on the engine as 1.5, while 10
  // percent is below that range and goes into the body's style with the engine back at 1.0. The
  // last case shows that 100 percent leaves neither in place.
  for (const Case& c : {Case{150, 1.5, ""}, Case{10, 1.0, "10%"}, Case{100, 1.0, ""}}) {
    SCOPED_TRACE(c.percent);
    commands_.SetZoom(c.percent);
    const std::string path = "/z" + std::to_string(n++) + ".html";
    p_.server.Serve(path, "<html><body><p>zoom</p></body></html>");
    ASSERT_TRUE(p_.Open(path));
    EXPECT_TRUE(WaitUntil([&] {
      return p_.Eval("document.body.style.zoom").toString() == c.body_zoom &&
             qFuzzyCompare(Widget()->page()->zoomFactor(), c.engine_factor);
    })) << p_.Eval("document.body.style.zoom").toString().toStdString()
        << " " << Widget()->page()->zoomFactor();
  }
}

TEST_F(PageCommandsEngineTest, ThePropertiesShowThePagesTitleAsPlainText) {
  // Tags inside a title element are plain characters to the HTML parser, so the page's title is
  // this whole string. A QLabel left on its default format would recognise it as rich text and
  // render it.
  const std::string title = "<h1 style='color:red'>Red</h1><table><tr><td>x</td></tr></table>";
  p_.server.Serve("/rich.html", "<html><head><title>" + title + "</title></head></html>");
  ASSERT_TRUE(p_.Open("/rich.html"));
  ASSERT_TRUE(p_.commands.Execute(cmd::kProperties));
  QWidget* dialog = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    // The dialog may be a child of the browser window or a top-level widget of its own, so both
    // places are searched.
    dialog = Widget()->window()->findChild<QWidget*>("PagePropertiesDialog");
    if (!dialog) {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "PagePropertiesDialog") dialog = top;
      }
    }
    return dialog != nullptr;
  }));
  bool title_shown = false;
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    title_shown |= label->text() == QString::fromStdString(title);
  }
  EXPECT_TRUE(title_shown);
  // A picture of the dialog is written only when this environment variable names a folder.
  if (const char* folder = std::getenv("VORLANE_SHOT_DIR")) {
    dialog->grab().save(QString("%1/page_properties.png").arg(folder));
  }
  dialog->close();
}

TEST_F(PageCommandsEngineTest, FindSourceSelectAllAndCopyUseTheEngine) {
  ASSERT_TRUE(p_.Open("/page.html"));
  ASSERT_TRUE(p_.commands.Execute(cmd::kFindInPage));
  FindBar* bar = runner_.Find();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  // The page has the word in lower case, so the search finds it while case is ignored and finds
  // nothing once the box for matching case is ticked.
  bar->TextBox()->setText("APPLE");
  bar->Find(false);
  EXPECT_TRUE(WaitUntil([&] { return bar->Result()->text() == "1 / 1 件"; }))
      << bar->Result()->text().toStdString();
  bar->MatchCase()->setChecked(true);
  bar->Find(false);
  EXPECT_TRUE(WaitUntil([&] { return bar->Result()->text() == "見つかりません"; }))
      << bar->Result()->text().toStdString();

  ASSERT_TRUE(p_.commands.Execute(cmd::kViewSource));
  QWebEngineView* source = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* v = qobject_cast<QWebEngineView*>(w);
      if (v && v->url().toString().startsWith("view-source:")) source = v;
    }
    return source != nullptr;
  }));
  EXPECT_EQ(source->url().toString().toStdString(), "view-source:" + p_.server.Url("/page.html"));

  // Emptied first so that text left from an earlier copy cannot satisfy the check below.
  QApplication::clipboard()->clear();
  ASSERT_TRUE(p_.commands.Execute(cmd::kSelectAll));
  ASSERT_TRUE(p_.commands.Execute(cmd::kCopy));
  EXPECT_TRUE(WaitUntil(
      [&] { return QApplication::clipboard()->text().contains(QStringLiteral("りんごの頁")); }));
}

}  // namespace
}  // namespace vorlane
