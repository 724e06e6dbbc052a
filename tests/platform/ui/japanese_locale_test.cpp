/*
 * Checks that Japanese captions reach Qt's standard buttons and the web engine's page actions, and
 * that the locale switch sets both Qt's default locale and the engine's language flag. Both tests
 * work on process-wide state, and the second puts back what it changed.
 */
#include "platform/qt/japanese_locale.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QWebEnginePage>
#include <cstdlib>
#include <string>

#include "platform/qt/program_start.h"

namespace platform {
namespace {

TEST(JapaneseLocaleTest, QtsOwnButtonsAndTheEnginesPageMenuSpeakJapanese) {
  // Comes before the buttons and the page are created, so that they take their captions from the
  // installed translations.
  ASSERT_TRUE(InstallJapaneseTranslations(*qApp));

  QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Ok |
                           QDialogButtonBox::Cancel);
  const struct {
    QDialogButtonBox::StandardButton button;
    const char* japanese;  // contained in the caption, which may carry an accelerator
  } cases[] = {{QDialogButtonBox::Yes, "はい"},
               {QDialogButtonBox::No, "いいえ"},
               {QDialogButtonBox::Ok, "OK"},
               {QDialogButtonBox::Cancel, "キャンセル"}};
  for (const auto& c : cases) {
    EXPECT_TRUE(buttons.button(c.button)->text().contains(QString::fromUtf8(c.japanese)))
        << buttons.button(c.button)->text().toStdString();
  }

  QWebEnginePage page;
  EXPECT_EQ(page.action(QWebEnginePage::Back)->text(), QString::fromUtf8("戻る"));
  EXPECT_EQ(page.action(QWebEnginePage::CopyLinkToClipboard)->text(),
            QString::fromUtf8("リンクのアドレスをコピー"));
  EXPECT_EQ(page.action(QWebEnginePage::SavePage)->text(), QString::fromUtf8("ページを保存"));
}

TEST(JapaneseLocaleTest, EngineAndQtUseTheJapaneseLocaleWhateverTheSystemSays) {
  const char* saved = getenv("QTWEBENGINE_CHROMIUM_FLAGS");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
  // the variable.
  const std::string before = saved ? saved : "";
  // A default-constructed QLocale is a copy of the current default, kept for restoring at the end.
  const QLocale saved_locale;
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--user-flag", 1);
  // Called twice to show that "--lang=ja" is added once and that the user's flag stays in front.
  UseJapaneseLocale();
  UseJapaneseLocale();
  EXPECT_STREQ(getenv("QTWEBENGINE_CHROMIUM_FLAGS"), "--user-flag --lang=ja");
  EXPECT_EQ(QLocale().language(), QLocale::Japanese);
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", before.c_str(), 1);
  QLocale::setDefault(saved_locale);
}

}  // namespace
}  // namespace platform
