/*
 * Drives the complete main window with a real web view, clock and UI thread, while dialogs, shell
 * and system are fakes. The window is built around a MainWindowModel: edits in the controls change
 * the model's settings, and the model's run state enables and disables the controls. Tests look
 * controls up by object name, act on them as a user would and then check the model, the other
 * controls or the written ini files. StartUp loads the settings and must come before
 * ApplyGeometry, and files a test prepares must be in place before StartUp.
 */
#include "crawler/shell/ui/main_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>

#include "common/file_io.h"
#include "common/ini_file.h"
#include "common/sj.h"
#include "platform/fake/fake_system.h"
#include "platform/fake/recording_shell.h"
#include "platform/fake/scripted_dialogs.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_ui_thread.h"
#include "platform/ui/support/loopback_server.h"
#include "platform/ui/support/mouse.h"
#include "platform/ui/support/wait_until.h"
#include "platform/webengine/web_engine_view.h"
#include "support/temp_dir.h"

namespace zarn {
namespace {

using test_support::WaitUntil;

// The whole window on a real page view, as the program builds it, in a fresh home.
class ZarnWindowTest : public ::testing::Test {
 protected:
  ZarnWindowTest()
      : ui_(&window_),
        browser_(&window_),
        model_(home_.path(), {ui_, clock_, system_, dialogs_, shell_, browser_}) {
    // The model already exists here but has not read its files; that waits for StartUp, which lets
    // a test put its own ini files into the home first.
    PrepareFreshHome(home_.path());
    window_.Build(model_, browser_.widget());
  }

  template <typename W>
  W* Find(const char* name) {
    // Looks the child up by object name and type. A miss is recorded as a failure but does not
    // stop the test, so a caller may still receive null.
    W* w = window_.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // The order of these members matters. The UI thread and the browser are given the window, and
  // the model refers to the services above it, so the model is built last and destroyed first.
  testing_support::TempDir home_;
  MainWindow window_;
  platform::QtUiThread ui_;
  platform::QtClock clock_;
  platform::FakeSystem system_;
  platform::ScriptedDialogs dialogs_;
  platform::RecordingShell shell_;
  platform::WebEngineView browser_;
  MainWindowModel model_;
};

TEST_F(ZarnWindowTest, FirstStartShowsTheDefaultsInTheControls) {
  model_.StartUp();
  window_.ApplyGeometry();
  EXPECT_EQ(window_.windowTitle(), QString::fromUtf8("ZARN　Tidecrest"));
  EXPECT_EQ(window_.size(), QSize(340, 395));

  QTabWidget* tabs = window_.tabs();
  const char* captions[] = {"ダウンリスト", "Type", "プロクシ", "限定", "再起", "巡回", "設定"};
  ASSERT_EQ(tabs->count(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(tabs->tabText(i), QString::fromUtf8(captions[i]));

  const struct {
    const char* name;
    // The bounds are checked with the default value because the box enforces them: a setting
    // outside them could not be shown unchanged.
    int value, min, max;
  } spins[] = {{"SpinEdit1", 10, 1, 15},
               {"SpinEdit3", 0, 0, 99999},
               {"SpinEdit6", 1, 1, 3},
               {"SpinEdit5", 3000, 100, 99999},
               {"SpinEdit7", 10000, 1, 2147483647},
               {"SpinEdit13", 5000, 1, 99999999},
               {"SpinEdit14", 10000, 1, 99999999}};
  for (const auto& s : spins) {
    auto* box = Find<QSpinBox>(s.name);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->value(), s.value) << s.name;
    EXPECT_EQ(box->minimum(), s.min) << s.name;
    EXPECT_EQ(box->maximum(), s.max) << s.name;
  }
  EXPECT_EQ(Find<QSlider>("TrackBar1")->maximum(), 1999);
  EXPECT_EQ(Find<QSlider>("TrackBar2")->value(), 600);
  EXPECT_EQ(Find<QComboBox>("ComboBox3")->count(), 9);
  EXPECT_EQ(Find<QComboBox>("ComboBox3")->currentIndex(), 0);
  // The last of the nine search engine slots has no engine by default and shows its "-" title.
  EXPECT_EQ(Find<QComboBox>("ComboBox3")->itemText(8), "-");
  EXPECT_TRUE(Find<QCheckBox>("CheckBox1")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("CheckBox2")->isChecked());
  EXPECT_EQ(Find<QLineEdit>("Edit7")->text(), "midi,mid,mld");
  EXPECT_EQ(Find<QLineEdit>("Edit14")->text(),
            QString::fromStdString(home_.path().string() + "/Down/"));
  // Equal to the upper bound of SpinEdit1, not to its current value of 10.
  EXPECT_EQ(Find<QProgressBar>("ProgressBar1")->maximum(), 15);
}

TEST_F(ZarnWindowTest, EditsReachTheModelAndCommandsFollowTheRunState) {
  model_.StartUp();
  // The box's maximum is 15, so 20 becomes 15 before the model is told.
  Find<QSpinBox>("SpinEdit1")->setValue(20);  // clamped by the box
  EXPECT_EQ(model_.settings().threads, 15);
  // Lines are the only separator: the blank in "host one" stays inside its entry, and the final
  // newline does not add an empty third one.
  Find<QPlainTextEdit>("Memo2")->setPlainText("host one:8080\nb:1\n");
  EXPECT_EQ(model_.settings().proxies, (std::vector<std::string>{"host one:8080", "b:1"}));
  // The control holds Unicode while the settings hold the text as common::Sj gives it, so the edit
  // is converted on its way to the model.
  Find<QLineEdit>("Edit5")->setText(QString::fromUtf8("jpg,写"));
  EXPECT_EQ(model_.settings().file_types[0].extensions, "jpg," + common::Sj("写"));

  // Without the parts that carry them out, their commands are off; the shell's own are on.
  for (const char* name : {"BtnFind", "Button15", "Button9", "Button6", "Button7"}) {
    EXPECT_FALSE(Find<QPushButton>(name)->isEnabled()) << name;
  }
  for (const char* name : {"CheckBox21", "CheckBox23"}) {
    EXPECT_FALSE(Find<QCheckBox>(name)->isEnabled()) << name;
  }
  for (const char* name : {"Button11", "Button12", "Button13", "Button14", "Button10", "Button2"}) {
    EXPECT_TRUE(Find<QPushButton>(name)->isEnabled()) << name;
  }
  DefaultSeams parts;
  // One object stands in for all four seams. The commands must follow at once, without a restart
  // or another call.
  model_.SetSeams({&parts, &parts, &parts, &parts});
  EXPECT_TRUE(Find<QPushButton>("BtnFind")->isEnabled());
  EXPECT_TRUE(Find<QCheckBox>("CheckBox21")->isEnabled());

  model_.commands().EnterCrawling();
  for (const char* name :
       {"BtnFind", "Button6", "Button11", "Button12", "Button13", "Button14", "Button15"}) {
    EXPECT_FALSE(Find<QPushButton>(name)->isEnabled()) << name;
  }
  EXPECT_FALSE(Find<QCheckBox>("CheckBox23")->isEnabled());
  // Button9 runs opposite to the others: it becomes available during a crawl, while the commands
  // that start something are off.
  EXPECT_TRUE(Find<QPushButton>("Button9")->isEnabled());
  model_.commands().LeaveCrawling();
  EXPECT_TRUE(Find<QPushButton>("BtnFind")->isEnabled());

  // The wide space between the words comes out as a plain one, and so does the one in the program
  // name, which the title at first start still shows wide.
  model_.ShowRunCaption(common::Sj("猫　犬"));
  EXPECT_EQ(window_.windowTitle(), QString::fromUtf8("猫 犬   ZARN Tidecrest"));
  // parts is destroyed at the end of this body while the model lives on in the fixture, so the
  // seams are detached first.
  model_.SetSeams({});
}

// Counts the keyword crawls the window asks for.
class FindCounter : public CrawlRunSeam {
 public:
  void Find() override { ++finds; }
  int finds = 0;
};

TEST_F(ZarnWindowTest, EnterInTheKeywordBoxSearchesOnlyWhileFindIsEnabled) {
  FindCounter counter;
  // Only the crawl seam is filled, which is enough to enable BtnFind.
  model_.SetSeams({&counter});
  model_.StartUp();
  window_.show();
  auto* keyword = Find<QComboBox>("ComboBox2");
  keyword->setEditText("kw");
  // Puts the model into the state where BtnFind is disabled; Enter must then be ignored, or a
  // second search could start during a crawl.
  model_.commands().EnterCrawling();
  // A key goes to the focused box itself, which hands it to its edit.
  QTest::keyClick(keyword, Qt::Key_Return);
  EXPECT_EQ(counter.finds, 0);
  model_.commands().LeaveCrawling();
  QTest::keyClick(keyword, Qt::Key_Return);
  EXPECT_EQ(counter.finds, 1);
  // The key can arrive by two routes, through the combo box or directly at its edit. Each route
  // must give exactly one search, so the count goes from 1 to 2 and not to 3.
  QTest::keyClick(keyword->lineEdit(), Qt::Key_Enter);  // straight to the edit: once as well
  EXPECT_EQ(counter.finds, 2);
  QTest::mouseClick(Find<QPushButton>("BtnFind"), Qt::LeftButton);
  EXPECT_EQ(counter.finds, 3);
  EXPECT_EQ(model_.settings().keyword_box.text, "kw");
  // Detaches counter before it goes out of scope, since the model outlives it.
  model_.SetSeams({});
}

TEST_F(ZarnWindowTest, GoShowsALoopbackPageWithoutPopUps) {
  test_support::LoopbackServer server;
  // Served so that a pop-up, if one opened, would be answered and counted.
  server.Serve("/pop", "<title>pop</title>popup");
  server.Serve("/b", "<title>B</title>b");
  server.Serve("/a",
               "<html><head><title>A</title></head><body style='margin:0'>"
               "<a href='/pop' target='_blank' style='display:block;width:300px;height:300px'>"
               "open</a></body></html>");
  model_.StartUp();
  window_.resize(900, 700);
  window_.show();
  auto* address = Find<QComboBox>("ComboBox4");
  // "Go" by the button or by Enter in the address box.
  auto go_to = [&](const std::string& path, bool by_enter = false) {
    address->setEditText(QString::fromStdString(server.Url(path)));
    if (by_enter) {
      // A key goes to the focused box itself, which hands it to its edit.
      QTest::keyClick(address, Qt::Key_Return);
    } else {
      QTest::mouseClick(Find<QPushButton>("Button13"), Qt::LeftButton);
    }
    // All three conditions are needed: an idle, complete view could still be showing the previous
    // page, and a matching address alone could belong to a load in progress.
    return WaitUntil([&] {
      return browser_.LocationUrl() == server.Url(path) && !browser_.Busy() &&
             browser_.GetReadyState() == platform::ReadyState::kComplete;
    });
  };
  ASSERT_TRUE(go_to("/a"));
  EXPECT_EQ(browser_.LocationName(), "A");
  EXPECT_EQ(address->currentText().toStdString(), server.Url("/a"));
  EXPECT_EQ(address->itemText(0).toStdString(), server.Url("/a"));

  // The link's address shows in Edit16; clicking it opens no window.
  QWidget* input = browser_.widget()->focusProxy();
  ASSERT_NE(input, nullptr);
  // The link is a 300 by 300 block in a body without margin, so the point (50, 50) lies well
  // inside it.
  EXPECT_TRUE(test_support::HoverUntil(input, QPoint(50, 50), [&] {
    return Find<QLineEdit>("Edit16")->text().toStdString() == server.Url("/pop");
  }));
  test_support::SendLeftClick(input, QPoint(50, 50));
  // Loading another page after the click gives a pop-up request time to reach the server before
  // its count is checked.
  ASSERT_TRUE(go_to("/b", true));
  EXPECT_EQ(server.Count("/pop"), 0);
  EXPECT_EQ(server.Count("/b"), 1);
  // The latest address comes first.
  EXPECT_EQ(model_.settings().address_box.items,
            (std::vector<std::string>{server.Url("/b"), server.Url("/a")}));
}

TEST_F(ZarnWindowTest, ClosingWritesBothFiles) {
  model_.StartUp();
  window_.ApplyGeometry();
  window_.show();
  window_.resize(420, 430);
  Find<QComboBox>("ComboBox2")->setEditText("kw");
  window_.close();
  // The files are read only after both closing the window and shutting down the model, so the
  // resized width of 420 must have reached the model by then.
  model_.ShutDown();
  common::IniFile ini(home_ / "zarn.ini");
  EXPECT_EQ(ini.ReadInteger("Form", "Width", 0), 420);
  EXPECT_EQ(ini.ReadInteger("Setup", "Thd", 0), 10);
  EXPECT_EQ(common::IniFile(home_ / "zarn_ser.ini").ReadString("title", "Ser1", ""), "yahooJ_p");
}

TEST_F(ZarnWindowTest, StoredGeometryAndLongTextsStayOnTheScreen) {
  // A window stored far off the screen and wider than it, and an engine title of 2 KB.
  ASSERT_TRUE(common::WriteFileAtomic(
      home_ / "zarn.ini", "[Form]\r\nWidth=9000\r\nHeight=500\r\nLeft=-3000\r\nTop=50\r\n"));
  // The engine title becomes an item of ComboBox3, where 2048 wide letters would stretch the box,
  // its list and the window if their widths followed the content.
  ASSERT_TRUE(common::WriteFileAtomic(home_ / "zarn_ser.ini",
                                      "[title]\r\nSer1=" + std::string(2048, 'W') + "\r\n"));
  model_.StartUp();
  window_.ApplyGeometry();
  window_.show();
  // Position and size are compared with the screen only once the window system has really shown
  // the window.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  const QRect area = window_.screen()->availableGeometry();
  EXPECT_LE(window_.width(), area.width());
  EXPECT_GE(window_.x(), area.left());
  auto* engines = Find<QComboBox>("ComboBox3");
  // Nothing asks for more room than the screen has.
  EXPECT_LE(window_.sizeHint().width(), area.width());
  EXPECT_LE(engines->sizeHint().width(), area.width());
  engines->showPopup();
  EXPECT_LE(engines->view()->width(), area.width());
  engines->hidePopup();

  window_.close();
  model_.ShutDown();
  // The fitted width is stored, so the 9000 from the file does not come back at the next start.
  EXPECT_LE(common::IniFile(home_ / "zarn.ini").ReadInteger("Form", "Width", 0), area.width());
}

// With ZARN_SCREENSHOTS set to a folder, saves one picture of the window per tab there.
TEST_F(ZarnWindowTest, ScreenshotsOfEveryTab) {
  const char* folder = std::getenv("ZARN_SCREENSHOTS");
  if (!folder) GTEST_SKIP() << "set ZARN_SCREENSHOTS to a folder to take them";
  const char* size = std::getenv("ZARN_SCREENSHOT_SIZE");
  model_.StartUp();
  window_.ApplyGeometry();
  if (size) {
    int w = 0, h = 0;
    // Takes a form such as 900x700. Text that does not yield both numbers leaves the size from
    // ApplyGeometry in place.
    if (std::sscanf(size, "%dx%d", &w, &h) == 2) window_.resize(w, h);
  }
  window_.show();
  ASSERT_TRUE(WaitUntil([&] { return !browser_.Busy(); }));
  for (int i = 0; i < window_.tabs()->count(); ++i) {
    window_.tabs()->setCurrentIndex(i);
    QTest::qWait(200);  // lets the page view paint; a picture, not a result
    // Tabs count from 0 but the pictures from 1, so the first is tab1.png.
    const QString path = QString("%1/tab%2.png").arg(folder).arg(i + 1);
    EXPECT_TRUE(window_.grab().save(path)) << path.toStdString();
  }
}

}  // namespace
}  // namespace zarn
