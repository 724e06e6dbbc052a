/*
 * Switches Qt and the web engine to Japanese in two steps that sit on either side of the
 * application's creation. The first sets the default locale and an engine switch through the
 * environment; the second installs translators, which need the application object. Qt's own texts
 * come from a translation file, the engine's page menu from a table compiled in here.
 */
#include "platform/qt/japanese_locale.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>
#include <string_view>

#include "platform/qt/program_start.h"

namespace platform {
namespace {

// The web engine's page menu: its captions come through Qt's translation under this context,
// and Debian ships no Japanese file for it.
class EngineMenuTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;

  // Qt asks every installed translator, newest first, until one returns a non-null text. The null
  // string returned for a foreign context or an unknown caption therefore passes the question on,
  // and in the end the English source text is shown.
  QString translate(const char* context, const char* source_text, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (!context || !source_text || std::strcmp(context, "RenderViewContextMenuQt") != 0) {
      return {};
    }
    static constexpr struct {
      std::string_view english;
      const char* japanese;
    } kCaptions[] = {
        {"Back", "戻る"},
        {"Forward", "進む"},
        {"Reload", "再読み込み"},
        {"Cut", "切り取り"},
        {"Copy", "コピー"},
        {"Paste", "貼り付け"},
        {"Undo", "元に戻す"},
        {"Redo", "やり直す"},
        {"Select all", "すべて選択"},
        {"Paste and match style", "書式なしで貼り付け"},
        {"Open link in new window", "リンクを新しいウィンドウで開く"},
        {"Open link in new tab", "リンクを新しいタブで開く"},
        {"Copy link address", "リンクのアドレスをコピー"},
        {"Save link", "リンク先を保存"},
        {"Copy image", "画像をコピー"},
        {"Copy image address", "画像のアドレスをコピー"},
        {"Save image", "画像を保存"},
        {"Copy media address", "メディアのアドレスをコピー"},
        {"Show controls", "コントロールを表示"},
        {"Loop", "ループ再生"},
        {"Save media", "メディアを保存"},
        {"Inspect", "検証"},
        {"Exit full screen", "全画面表示を終了"},
        {"Save page", "ページを保存"},
        {"View page source", "ページのソースを表示"},
    };
    for (const auto& caption : kCaptions) {
      // The whole caption must match, letter case included: "Save link" finds its own row, while
      // "Save link as" would find none and stay English.
      if (caption.english == source_text) return QString::fromUtf8(caption.japanese);
    }
    return {};
  }

  // The base class counts a translator without a loaded file as empty; this one has its texts in
  // code.
  bool isEmpty() const override { return false; }
};

}  // namespace

void UseJapaneseLocale() {
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  AddWebEngineFlags({"--lang=ja"});
}

bool InstallJapaneseTranslations(QCoreApplication& app) {
  auto* qt = new QTranslator(&app);
  const bool loaded = qt->load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  // The engine captions do not depend on Qt's file, so they are installed even when this load
  // failed.
  if (loaded) QCoreApplication::installTranslator(qt);
  QCoreApplication::installTranslator(new EngineMenuTranslator(&app));
  return loaded;
}

}  // namespace platform
