/*
 * Drives the link page window through its widgets, as a user would: fill the boxes, press the
 * button that makes the page, save it and look at the preview. The window takes its rows from a
 * top list, its file choices from scripted dialogs and its date from a fixed function, so the page
 * is the same on each run. A second test closes the window and opens another on the same ini file
 * to see which boxes were stored.
 */
#include "browser/linkpage/ui/link_page_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>

#include "browser/lists/list_model.h"
#include "common/ini_file.h"
#include "common/sj.h"
#include "platform/fake/scripted_dialogs.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using common::Sj;

class LinkPageDialogTest : public ::testing::Test {
 protected:
  // The cells follow the top list's columns: the id first, then the address, and the title in the
  // last. The second title carries the heading mark.
  LinkPageDialogTest() {
    top_.Append({"1", "http://a.example/1.html", "", "", "", "", Sj("一番")});
    top_.Append({"2", "http://b.example/", "", "", "", "", "++*Heading"});
  }
  // The window works on the fixture's list and dialogs, so it must not outlive the test body.
  std::unique_ptr<LinkPageDialog> Open() {
    return std::make_unique<LinkPageDialog>(
        LinkPageDialogParts{top_, dialogs_, dir_.path() / "Linkform.ini",
                            [] { return std::string("2026/12/22"); }},
        nullptr);
  }
  template <typename T>
  static T* Child(QWidget& dialog, const char* name) {
    // Looks up by object name and type together. The result is null if either does not match, and
    // the callers use it unchecked.
    return dialog.findChild<T*>(name);
  }

  testing_support::TempDir dir_;
  ListModel top_{TopListColumns()};
  platform::ScriptedDialogs dialogs_;
};

TEST_F(LinkPageDialogTest, MakesSavesAndPreviewsThePageOfTheTopList) {
  auto dialog = Open();
  EXPECT_EQ(dialog->windowTitle(), "VorLane Link");
  // The text shown before any page is made is kept, to prove further down that a refused attempt
  // leaves it in place.
  const QString explanation = dialog->Output();
  Child<QPushButton>(*dialog, "Button1")->click();
  ASSERT_EQ(dialogs_.asked.size(), 1u);
  EXPECT_EQ(dialogs_.asked[0].text, Sj("タイトルを入力して下さい"));
  Child<QLineEdit>(*dialog, "Edit1")->setText(QString::fromUtf8("<猫>の本"));
  Child<QPushButton>(*dialog, "Button1")->click();
  ASSERT_EQ(dialogs_.asked.size(), 2u);
  EXPECT_EQ(dialogs_.asked[1].text, Sj("説明を入力して下さい"));
  EXPECT_EQ(dialog->Output(), explanation);

  Child<QPlainTextEdit>(*dialog, "Memo1")->setPlainText(QString::fromUtf8("<b>猫</b>の話"));
  // An address without a title is enough for the collection to be linked, under the bare name
  // "Vorlanelink".
  Child<QLineEdit>(*dialog, "Edit6")->setText("http://c2.example/");
  Child<QPushButton>(*dialog, "Button1")->click();
  // The cleaning shows in the boxes too.
  EXPECT_EQ(Child<QLineEdit>(*dialog, "Edit1")->text(), QString::fromUtf8("猫の本"));
  EXPECT_EQ(Child<QPlainTextEdit>(*dialog, "Memo1")->toPlainText(), QString::fromUtf8("b猫/bの話"));
  // The output box separates lines with a bare LF, whereas the saved file checked below has CR LF
  // and Shift-JIS bytes.
  const QStringList lines = dialog->Output().split('\n');
  EXPECT_TRUE(
      lines.contains(QString::fromUtf8("<a href=\"http://a.example/1.html\">一番</a><br>")));
  EXPECT_TRUE(lines.contains("<a href=\"http://b.example/\">++*Heading</a><br>"));
  EXPECT_TRUE(lines.contains("<a href=\"http://c2.example/\">++*Vorlanelink</a><br>"));
  // No web address is set for the program: its name stands without a link.
  EXPECT_TRUE(lines.contains("<hr>Vorlanelink<br>"));
  EXPECT_EQ(lines.back(), "</body></html>");
  // A picture of the window is written only when this variable names a folder; the test's result
  // does not depend on it.
  if (const char* folder = std::getenv("VORLANE_SHOT_DIR")) {
    dialog->grab().save(QString("%1/link_page.png").arg(folder));
  }

  // The chosen name has no extension, and the page is then expected under "cats.html".
  dialogs_.path_answers.push_back(dir_.path() / "cats");
  Child<QPushButton>(*dialog, "Button2")->click();
  const std::string saved = testing_support::ReadFile(dir_.path() / "cats.html");
  EXPECT_TRUE(
      saved.starts_with("<html><head>\r\n<meta name=Vorlanelink-date content=\"2026/12/22\">"));
  EXPECT_NE(saved.find("<a href=\"http://a.example/1.html\">" + Sj("一番") + "</a><br>\r\n"),
            std::string::npos);
  EXPECT_TRUE(saved.ends_with("</body></html>\r\n"));

  // The preview shows the page made last, also after going back to the html tab.
  dialog->Tabs()->setCurrentIndex(1);
  std::string body;
  // The preview loads and answers in its own time through a callback, so the body is asked for
  // again after short waits, for up to 20 seconds, until the heading row appears.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        dialog->Preview().ReadBodyHtml([&](std::string html) { body = std::move(html); });
        QTest::qWait(20);
        return body.find("Heading") != std::string::npos;
      },
      20000));
  EXPECT_NE(body.find("Vorlanelink"), std::string::npos);
}

TEST_F(LinkPageDialogTest, TheStoredBoxesComeBackInTheNextWindow) {
  {
    // The window is destroyed at the end of this block, and the ini file is read only after that,
    // so the boxes must be stored by then.
    auto dialog = Open();
    Child<QLineEdit>(*dialog, "Edit2")->setText("http://me.example/");
    Child<QLineEdit>(*dialog, "Edit3")->setText("Me");
    Child<QLineEdit>(*dialog, "Edit7")->setText("C2");
    Child<QLineEdit>(*dialog, "Edit8")->setText("http://c3.example/");  // not stored
  }
  const common::IniFile ini(dir_.path() / "Linkform.ini");
  EXPECT_EQ(ini.ReadString("Setup", "YourpageName", ""), "http://me.example/");
  EXPECT_EQ(ini.ReadString("Setup", "FvUrl2", ""), "C2");
  auto again = Open();
  EXPECT_EQ(Child<QLineEdit>(*again, "Edit3")->text(), "Me");
  EXPECT_EQ(Child<QLineEdit>(*again, "Edit7")->text(), "C2");
  // The address of the third collection starts empty again, while the boxes checked above come
  // back.
  EXPECT_EQ(Child<QLineEdit>(*again, "Edit8")->text(), "");
}

}  // namespace
}  // namespace vorlane
