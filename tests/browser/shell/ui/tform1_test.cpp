/*
 * Starts the whole main window over fakes and checks its layout, menus, command states, dialogs
 * and stored settings from the outside, through widgets found by object name. Changes are followed
 * in both directions: what is typed or clicked must arrive in the model, and what the model
 * changes must show in the widgets. Restart tests quit one window and start another on the same
 * folder, so the files written on closing are the only link between the two runs. Dialogs that run
 * modally are handled from a timer queued before the command.
 */
#include "browser/shell/ui/tform1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>

#include "browser/core/command_ids.h"
#include "browser/core/ui/command_binder.h"
#include "browser/core/ui/history_combo_box.h"
#include "browser/lists/ui/list_pane.h"
#include "browser/pages/ui/page_windows_ui.h"
#include "browser/shell/ui/about_box.h"
#include "browser/shell/ui/band_tool_bar.h"
#include "browser/shell/ui/bar_customize_dialog.h"
#include "browser/shell/ui/support/form_fakes.h"
#include "browser/shell/vorlane_model.h"
#include "common/codeset.h"
#include "common/file_io.h"
#include "common/ini_file.h"
#include "common/sj.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

// Turns UTF-8 literals into the QString that widgets return. Texts on the model's side are built
// with common::Sj instead, so a check has to use the helper of the side it reads.
QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// The folder and the fakes belong to the fixture and the window to each test, so a test can start
// several windows in turn over the same files.
class TForm1Test : public ::testing::Test {
 protected:
  // The caller owns the window. A second call in the same test reads what the first window left in
  // `dir_`, so Quit must come before it.
  std::unique_ptr<testing_fakes::FormUnderTest> Start() {
    auto window = std::make_unique<testing_fakes::FormUnderTest>(fakes_, dir_.path());
    window->Start();
    return window;
  }

  // Saves what the window shows, for a look by eye when VORLANE_SHOT_DIR is set.
  void Shot(QWidget& widget, const char* name) {
    // The widget is drawn on every run, even when no picture is wanted, so a window that cannot be
    // rendered fails here.
    const QPixmap pixmap = widget.grab();
    ASSERT_FALSE(pixmap.isNull());
    if (const char* folder = std::getenv("VORLANE_SHOT_DIR")) {
      pixmap.save(QString("%1/%2.png").arg(folder, name));
    }
  }

  testing_support::TempDir dir_;
  testing_fakes::ModelFakes fakes_;
  // A reference into `fakes_`, so it has to be declared after it.
  platform::ScriptedDialogs& dialogs_ = fakes_.dialogs;
};

TEST_F(TForm1Test, FirstStartShowsTheBuiltInLayoutAndWritesTheSettingsOnClose) {
  auto window = Start();
  TForm1* form = window->form.get();
  Shot(*form, "first_start");
  EXPECT_EQ(form->size(), QSize(780, 600));
  EXPECT_EQ(form->pos(), QPoint(200, 200));
  auto* splitter = form->findChild<QSplitter*>("Splitter1");
  ASSERT_TRUE(splitter);
  EXPECT_EQ(splitter->sizes().value(0), 185);
  EXPECT_EQ(form->CheckedBrowseMode(), 0);
  EXPECT_EQ(form->findChild<QSpinBox*>("SpinEdit1")->value(), 5);
  EXPECT_EQ(form->Pane().ListFontSize(), 9);
  EXPECT_EQ(fakes_.Navigations(), std::vector<std::string>{"about:blank"});  // offline

  // Bands: menu bar, slide show, search; tool bar, URL; mode.
  std::vector<std::pair<int, bool>> bands;
  // Each pair is a band's id and whether it begins a new row. The expected list gives three rows:
  // 0, 1, 2, then 3, 4, then 5.
  for (const Band& b : form->CurrentBands()) bands.push_back({b.id, b.starts_row});
  EXPECT_EQ(bands, (std::vector<std::pair<int, bool>>{
                       {0, true}, {1, false}, {2, false}, {3, true}, {4, false}, {5, true}}));

  // Mode buttons in the panel's order, each with its mode's hint.
  std::vector<QString> modes;
  std::vector<QString> hints;
  // The index is the mode number that CheckedBrowseMode returns and ModeButton takes, so this also
  // fixes which button stands for which mode.
  for (int mode = 0; mode < 5; ++mode) {
    modes.push_back(form->ModeButton(mode)->text());
    hints.push_back(form->ModeButton(mode)->toolTip());
  }
  EXPECT_EQ(modes, (std::vector<QString>{Q("普"), "IE", "I2", Q("固"), Q("文")}));
  EXPECT_EQ(hints, (std::vector<QString>{Q("一般的／窓抑制"), Q("標準ＩＥと同じ"),
                                         Q("標準ＩＥと同じjavascript切／窓抑制"),
                                         Q("画像だけ許可／窓抑制"), Q("文章のみ／窓抑制")}));
  // The page windows' tab strip and Button6 sit on the mode band, hidden while one window is
  // maximised.
  QWidget* tabs = form->PageUi().TabControl1();
  EXPECT_EQ(tabs->parentWidget()->objectName(), "Panel11");
  EXPECT_EQ(form->PageUi().Button6()->parentWidget()->objectName(), "Panel11");

  // What is written of the window's geometry comes from the widgets as they stand.
  window->Quit();
  const common::IniFile set1(dir_ / "Vn_set1.ini");
  EXPECT_EQ(set1.ReadInteger("Form", "Width", 0), 780);
  EXPECT_EQ(set1.ReadInteger("Form", "P1Width", 0), 185);
  // The number in the key is the place and the value is the band's id. In the built-in layout
  // place 3 holds band 3; the fallback -1 would reveal a key that was not written.
  EXPECT_EQ(common::IniFile(dir_ / "Vn_bandpos.ini").ReadInteger("Bar", "Band3ID", -1), 3);
}

TEST_F(TForm1Test, RestartsWithWhatItWrote) {
  auto window = Start();
  TForm1* form = window->form.get();
  form->UrlBox()->setEditText("http://127.0.0.1/a");
  // Typing alone is not what puts the address at the top of the history; the command is run so
  // that the next start has an entry 0 to show.
  form->Binder().Action(cmd::kGo)->trigger();  // Go records the address
  EXPECT_EQ(fakes_.Navigations().back(), "http://127.0.0.1/a");
  // Every value set from here on differs from what a first start shows, such as 7 for 5 and 11 for
  // 9, so defaults cannot pass for restored values.
  form->findChild<QSpinBox*>("SpinEdit1")->setValue(7);
  form->ModeButton(2)->click();
  // The two sizes add up to the window's width of 780. A hidden pane keeps a width of 1, not 0,
  // and that width has to survive the restart.
  form->findChild<QSplitter*>("Splitter1")->setSizes({1, 779});  // the pane hidden
  form->Pane().CheckBox2()->setChecked(false);
  window->model.SetListfont(11);
  window->Quit();

  window = Start();
  form = window->form.get();
  EXPECT_EQ(form->UrlBox()->itemText(0), "http://127.0.0.1/a");
  EXPECT_EQ(form->findChild<QSpinBox*>("SpinEdit1")->value(), 7);
  EXPECT_EQ(form->CheckedBrowseMode(), 2);
  EXPECT_EQ(form->findChild<QSplitter*>("Splitter1")->sizes().value(0), 1);
  EXPECT_EQ(form->Pane().ListFontSize(), 11);
  EXPECT_FALSE(form->Pane().CheckBox2()->isChecked());
  Shot(*form, "restart");
}

TEST_F(TForm1Test, StoredBandsSwapMenuBarAndToolBar) {
  // Places 0 and 3 exchange their bands. Places 1, 2 and 4 have no id in the file and keep their
  // own, and id 9 at place 5 belongs to no band, so band 5 stays there. The result is 3, 1, 2, 0,
  // 4, 5, with each band present once.
  ASSERT_TRUE(common::WriteFileAtomic(dir_ / "Vn_bandpos.ini",
                                      "[Bar]\r\nBand0ID=3\r\nBand0Break=1\r\nBand1Break=0\r\n"
                                      "Band2Break=0\r\nBand3ID=0\r\nBand3Break=1\r\n"
                                      "Band4Break=0\r\nBand5ID=9\r\n"));
  auto window = Start();
  std::vector<int> ids;
  for (const Band& b : window->form->CurrentBands()) ids.push_back(b.id);
  EXPECT_EQ(ids, (std::vector<int>{3, 1, 2, 0, 4, 5}));
}

TEST_F(TForm1Test, MenusToolBarAndPopupsComeFromTheCommandTable) {
  auto window = Start();
  TForm1* form = window->form.get();
  auto* menu_bar = form->findChild<QMenuBar*>("ActionMainMenuBar1");
  ASSERT_TRUE(menu_bar);
  QStringList menus;
  for (QAction* a : menu_bar->actions()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{Q("ファイル(&Z)"), Q("編集(&Y)"), Q("表示(&U)"), Q("設定(&X)"),
                                Q("ヘルプ(&W)")}));
  QStringList settings_menu;
  // Index 3 is the settings menu in the order checked above. Separators have no text of their own,
  // so they are written as "-" to keep their places in the comparison.
  for (QAction* a : menu_bar->actions()[3]->menu()->actions()) {
    settings_menu << (a->isSeparator() ? "-" : a->text());
  }
  EXPECT_EQ(settings_menu,
            (QStringList{Q("VorLane設定(&L)"), Q("サイト設定"), Q("バーカスタマイズ(&Z)"),
                         Q("IE設定(&I)"), "-", Q("URL履歴消去(&U)"), Q("キーワード履歴消去(&Y)"),
                         Q("履歴削除(&X)"), Q("ブックマーク取り込み(&B)")}));

  auto* tools = form->BandById(kToolBand);
  QStringList tool_names;
  for (QAction* a : tools->actions()) tool_names << (a->isSeparator() ? "-" : a->objectName());
  // The count includes the separators.
  EXPECT_EQ(tool_names.size(), 20);
  EXPECT_EQ(tool_names.first(), "Action17");
  EXPECT_EQ(tool_names.last(), "Action7");
  EXPECT_EQ(tools->toolButtonStyle(), Qt::ToolButtonIconOnly);
  EXPECT_EQ(form->Binder().Action(cmd::kListBack30)->toolTip(), Q("リストを30戻る"));

  EXPECT_EQ(form->Binder().Action(cmd::kPageSetup)->shortcut(), QKeySequence("Ctrl+Alt+E"));
  EXPECT_TRUE(form->Binder().Action(cmd::kEnglishToJapanese)->shortcut().isEmpty());
  EXPECT_EQ(form->Binder().Action(cmd::kClearTopList)->shortcut(), QKeySequence("F6"));
  // With this context Qt fires the shortcut only while the focus is in a widget that holds the
  // action or in one of its children. F6 therefore does not clear the list from just anywhere in
  // the window.
  EXPECT_EQ(form->Binder().Action(cmd::kClearTopList)->shortcutContext(),
            Qt::WidgetWithChildrenShortcut);

  // The menu is looked up below the Top list's view, so this also checks which widget owns it.
  auto* top_menu = form->Pane().TopView()->findChild<QMenu*>("PopupMenu3");
  ASSERT_TRUE(top_menu);
  QStringList top_items;
  for (QAction* a : top_menu->actions()) top_items << (a->isSeparator() ? "-" : a->objectName());
  EXPECT_EQ(top_items,
            (QStringList{"Mid1", "Btm1", "-", "N1", "N2", "WEB1", "-", "zarn2", "-", "N3", "N4"}));
}

TEST_F(TForm1Test, CommandStatesShowLiveOnActionsAndButtons) {
  auto window = Start();
  TForm1* form = window->form.get();
  QAction* save_top = form->Binder().Action(cmd::kSaveTopList);
  auto* up = form->findChild<QPushButton*>("Button1");
  ASSERT_TRUE(up);
  // The list is still empty here, so commands that need rows start out disabled.
  EXPECT_FALSE(save_top->isEnabled());
  EXPECT_FALSE(up->isEnabled());
  TopListFill& fill = window->model.TopFill();
  fill.BeginList();
  fill.AddRow({.Url = "http://127.0.0.1/1", .FileName = common::Sj("一")});
  // The `++*` prefix makes this row a heading, which the heading checks below rely on.
  fill.AddRow({.Url = "http://127.0.0.1/2", .FileName = "++*head"});
  fill.EndList();
  EXPECT_TRUE(save_top->isEnabled());  // enabled by its rule, carried out by the list files
  EXPECT_TRUE(window->model.Commands().Enabled(cmd::kSaveTopList));
  EXPECT_TRUE(up->isEnabled());
  EXPECT_TRUE(form->Binder().Action(cmd::kListForward)->isEnabled());
  EXPECT_TRUE(form->Binder().Action(cmd::kAddHeading)->isEnabled());

  ListView* top = form->Pane().TopView();
  EXPECT_EQ(top->currentIndex().row(), 0);  // the fill's selection shows
  // Goes from the view to the model, the opposite way to the check before it, where the fill's
  // selection moved the view.
  top->setCurrentIndex(top->model()->index(1, 0));
  EXPECT_EQ(window->model.Lists().top.Selected(), 1u);  // a click selects in the model
  EXPECT_TRUE(form->Binder().Action(cmd::kRemoveHeading)->isEnabled());
  // Column 6 shows the file name. The heading row gets its own background there, while the
  // ordinary row returns an invalid value, which leaves the view's default colour.
  EXPECT_EQ(top->model()->data(top->model()->index(1, 6), Qt::BackgroundRole).value<QColor>(),
            QColor(255, 239, 190));
  EXPECT_FALSE(top->model()->data(top->model()->index(0, 6), Qt::BackgroundRole).isValid());
  EXPECT_EQ(top->model()->data(top->model()->index(0, 6), Qt::DisplayRole).toString(), Q("一"));
  // Takes only the prefix away: "++*head" becomes "head" and the row stays.
  form->Binder().Action(cmd::kRemoveHeading)->trigger();
  EXPECT_EQ(window->model.Lists().top.Cell(1, kTopFileName), "head");
  Shot(*form, "filled");
}

TEST_F(TForm1Test, DoubleClickRecordsTheLinkWord) {
  auto window = Start();
  QComboBox* box = window->form->Pane().ComboBox5();
  box->setEditText("word\r\n");
  // The double click goes to the line edit inside the box, which is the child that receives the
  // mouse. The line end set with the word is not part of the entry recorded in the box and in the
  // model.
  QTest::mouseDClick(box->lineEdit(), Qt::LeftButton);
  ASSERT_EQ(box->count(), 1);
  EXPECT_EQ(box->itemText(0), "word");
  EXPECT_EQ(window->model.LinkWordBox().Entries(), std::vector<std::string>{"word"});
}

TEST_F(TForm1Test, HelpAndAboutBox) {
  auto window = Start();
  window->form->Binder().Action(cmd::kHelp)->trigger();
  // The first navigation is the start page, so the help page is the second.
  ASSERT_EQ(fakes_.Navigations().size(), 2u);
  EXPECT_TRUE(fakes_.Navigations()[1].ends_with("help.html"));

  // The box is built directly and never run, so no modal loop has to be ended.
  AboutBox about(window->form.get());
  EXPECT_EQ(about.windowTitle(), Q("バージョン情報"));
  QStringList labels;
  for (QLabel* label : about.findChildren<QLabel*>()) labels << label->text();
  EXPECT_EQ(labels, (QStringList{"Vorlane", Q("バージョン 1.3.0 Rss搭載版")}));
  QStringList buttons;
  for (QPushButton* b : about.findChildren<QPushButton*>()) buttons << b->text();
  EXPECT_EQ(buttons, QStringList{"OK"});
}

TEST_F(TForm1Test, TheLinkPageWindowKeepsItsBoxesAndItsPageForTheRun) {
  auto window = Start();
  // The seven cells follow the list's columns: the address is the second and the file name the
  // last. The name holds markup so that the page made from it shows how such text is written.
  window->model.Lists().top.Append(
      {"1", "http://a.example/", "", "", "", "", "<img src=x onerror=alert(1)>"});
  // The row was appended without a TopListFill, so the command is enabled by hand before it is
  // executed.
  window->model.Commands().SetEnabled(cmd::kTopToWebPage, true);
  // Each showing: what the window holds when it opens, then a page made and the window closed.
  std::vector<QDialog*> shown;
  std::vector<QString> titles_found;
  // The timer is queued first because Execute does not return until the window is closed. The old
  // title is read before the new one is set, so each round records what the round before left
  // behind.
  const auto show_once = [&](const QString& title) {
    QTimer::singleShot(0, [&, title] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      shown.push_back(dialog);
      auto* title_box = dialog->findChild<QLineEdit*>("Edit1");
      titles_found.push_back(title_box->text());
      title_box->setText(title);
      dialog->findChild<QPlainTextEdit*>("Memo1")->setPlainText("d");
      dialog->findChild<QPushButton*>("Button1")->click();
      dialog->reject();
    });
    window->model.Commands().Execute(cmd::kTopToWebPage);
  };
  show_once("first");
  show_once("second");
  ASSERT_EQ(shown.size(), 2u);
  // Both rounds met the same dialog object: closing it with reject only hides it, and the text in
  // its boxes stays.
  EXPECT_EQ(shown[0], shown[1]);
  EXPECT_EQ(titles_found, (std::vector<QString>{"", "first"}));
  // The page box holds the result of the second round. The file name appears with `<` and `>`
  // written as `&lt;` and `&gt;`, so it is text in the page and not an image element.
  const QString page = shown[1]->findChild<QPlainTextEdit*>("RichEdit1")->toPlainText();
  EXPECT_TRUE(page.contains("second"));
  EXPECT_TRUE(page.contains("&lt;img src=x onerror=alert(1)&gt;"));
  EXPECT_FALSE(page.contains("file:"));
}

TEST_F(TForm1Test, CustomisedBarsAreStoredAndRestored) {
  auto window = Start();
  {
    VorlaneModel& model = window->model;
    // The dialog is built directly and given a callback that passes each changed layout to the
    // model, so the main window's bars follow without the dialog being run. The block destroys it
    // before the window quits.
    BarCustomizeDialog dialog(
        model.Commands(), model.Bars(), [&](const BarLayout& layout) { model.SetBars(layout); },
        nullptr);
    // With -1 no entry is selected and the command is added at the end of the bar. Selecting entry
    // 0 afterwards makes RemoveEntry take the first one, Action17, so Action18 moves up to the
    // front.
    dialog.SelectTarget(5, -1);  // the tool bar
    dialog.SelectCommand(std::string(cmd::kEnglishToJapanese));
    dialog.AddSelectedCommand();
    dialog.SelectTarget(5, 0);
    dialog.RemoveEntry();
  }
  EXPECT_EQ(window->form->BandById(kToolBand)->actions().first()->objectName(), "Action18");
  EXPECT_EQ(window->form->BandById(kToolBand)->actions().last()->objectName(), "Action34");
  // Quitting stores the changed bars, and the next start must show them without any further edit.
  window->Quit();

  window = Start();
  EXPECT_EQ(window->form->BandById(kToolBand)->actions().last()->objectName(), "Action34");
  window->Quit();

  // A file of another version: offered for deletion, the built-in bars stay. Kept on "No", it
  // is still as it was after the next save; deleted on "Yes".
  const std::string foreign = "VorlaneBars 0\r\n";
  ASSERT_TRUE(common::WriteFileAtomic(dir_ / "Vn_barset.dat", foreign));
  // The answer has to be in place before Start, as the question is put while the window starts.
  dialogs_.answers = {platform::DialogAnswer::kNo};
  window = Start();
  EXPECT_EQ(window->form->BandById(kToolBand)->actions().first()->objectName(), "Action17");
  window->Quit();
  // Compared byte for byte after Quit, which would otherwise have written the bars to this same
  // file.
  EXPECT_EQ(common::ReadWholeFile(dir_ / "Vn_barset.dat"), foreign);

  dialogs_.answers = {platform::DialogAnswer::kYes};
  window = Start();
  EXPECT_EQ(window->form->BandById(kToolBand)->actions().first()->objectName(), "Action17");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Vn_barset.dat"));
}

TEST_F(TForm1Test, WidgetsFollowTheModel) {
  auto window = Start();
  TForm1* form = window->form.get();
  VorlaneModel& model = window->model;
  // The boxes show their history models and write what is typed into them.
  model.KeywordBox().SetEntries({common::Sj("語")});
  auto* keyword_box = form->findChild<QComboBox*>("ComboBox3");
  ASSERT_EQ(keyword_box->count(), 1);
  EXPECT_EQ(keyword_box->itemText(0), Q("語"));
  form->UrlBox()->setEditText(Q("http://127.0.0.1/あ"));
  EXPECT_EQ(model.UrlBox().Text(), common::Sj("http://127.0.0.1/あ"));
  // Clears the text being edited along with the history.
  form->Binder().Action(cmd::kClearUrlHistory)->trigger();
  EXPECT_EQ(form->UrlBox()->currentText(), "");
  // A mode chosen in the model checks its button.
  model.Pages().ModeButtonClick(4);
  EXPECT_EQ(form->CheckedBrowseMode(), 4);
  // The slide-show interval goes into the model as it changes.
  form->SpinEdit1()->setValue(12);
  // The box counts seconds and the model milliseconds, so 12 becomes 12000.
  EXPECT_EQ(model.Slides().IntervalMs(), 12000);
  // A command whose subsystem is missing shows disabled, and enabled again once attached.
  EXPECT_TRUE(form->Binder().Action(cmd::kSiteSettings)->isEnabled());
  // An empty handler stands for a subsystem that is not there. Only the state of that one command
  // may change, which the check on kCustomizeBars confirms.
  model.Commands().SetHandler(cmd::kSiteSettings, {});
  EXPECT_FALSE(form->Binder().Action(cmd::kSiteSettings)->isEnabled());
  EXPECT_TRUE(form->Binder().Action(cmd::kCustomizeBars)->isEnabled());
}

TEST_F(TForm1Test, TheSiteGivenOnTheCommandLineShowsInTheSelector) {
  // A site needs both its own file in Pageif and its name in Vn_sheng.csv, so the test writes the
  // two before the model is created.
  std::filesystem::create_directories(dir_ / "Pageif");
  for (const char* name : {"Alpha", "Beta"}) {
    ASSERT_TRUE(common::WriteFileAtomic(dir_ / "Pageif" / (std::string(name) + ".kiv"), "<a/>"));
  }
  ASSERT_TRUE(common::WriteFileAtomic(dir_ / "Vn_sheng.csv", "Alpha\r\nBeta\r\n"));
  // Start cannot be used here, because the site has to be selected between FormCreate and the
  // first show.
  testing_fakes::FormUnderTest window(fakes_, dir_.path());
  window.model.FormCreate();
  // The name is given in lower case and still finds "Beta". As Alpha comes first in the file,
  // showing Beta cannot be a mere default.
  ASSERT_TRUE(window.model.SelectSite("beta"));  // as --site beta does, before the show
  window.form->show();
  QApplication::processEvents();
  EXPECT_EQ(window.form->findChild<QComboBox*>("ComboBox2")->currentText(), "Beta");
}

// Types `text` into `edit` as a keyboard with an input method does, one character a key.
void Type(QLineEdit* edit, const QString& text) {
  for (const QChar c : text) {
    // The key code is 0 and the character travels only in the event's text, which is what
    // QLineEdit inserts. This works for characters that have no key of their own.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(edit, &release);
  }
}

TEST_F(TForm1Test, TheSearchBoxSearchesExactlyWhatWasTyped) {
  auto window = Start();
  VorlaneModel& model = window->model;
  // Each word typed below is the beginning of one entry, 日本 of 日本語 テスト and 猫 of 猫の本, so a
  // completing box would have something to add.
  model.KeywordBox().SetEntries({common::Sj("猫の本"), common::Sj("日本語 テスト")});
  auto* keyword_box = window->form->findChild<QComboBox*>("ComboBox3");
  window->form->show();
  keyword_box->setFocus();
  // The box holds what was typed, not a completion from its history that Enter or leaving the
  // box would search.
  for (const char* typed : {"日本", "猫"}) {
    // Emptied before each word, or the second would be typed behind the first.
    keyword_box->setEditText({});
    Type(keyword_box->lineEdit(), Q(typed));
    EXPECT_EQ(keyword_box->currentText(), Q(typed));
    // The model is checked as well as the box, since the text held there must not be a completed
    // one either.
    EXPECT_EQ(model.KeywordBox().Text(), common::Sj(typed));
  }
}

}  // namespace
}  // namespace vorlane
