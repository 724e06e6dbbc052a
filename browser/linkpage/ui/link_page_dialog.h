#pragma once

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "browser/linkpage/link_form_settings.h"
#include "browser/linkpage/link_page.h"
#include "platform/dialogs.h"
#include "platform/web_view.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace platform {
class WebEngineView;
}

namespace vorlane {

class ListModel;

// What the link-collection page window works with.
struct LinkPageDialogParts {
  const ListModel& top;  // the Top list, turned into the page's links
  platform::Dialogs& dialogs;
  std::filesystem::path settings_file;  // "Linkform.ini"
  std::function<std::string()> today;   // the short date of today, when a page is made
};

// "VorLane Link": turns the Top list into a link-collection page, shows its HTML, saves it in
// CP932 and previews it. Reads "Linkform.ini" when made and writes it back when destroyed; the
// main window keeps it for the run, so its boxes and the page made last stay between showings.
// UI thread only; shown modally.
class LinkPageDialog : public QDialog, private platform::WebViewObserver {
  Q_OBJECT
 public:
  LinkPageDialog(LinkPageDialogParts parts, QWidget* parent);
  ~LinkPageDialog() override;

  // "リストをhtmlに変換": checks the title and the description, removes angle brackets from
  // every box and writes the page into the output box. Lets pending events run after each row.
  void MakePage();
  // "htmlファイルとして保存する".
  void SavePage();
  QString Output() const;
  QTabWidget* Tabs() const { return tabs_; }
  platform::WebView& Preview();

 private:
  LinkPageFields Fields() const;
  void ShowFields(const LinkPageFields& fields);
  void RefreshPreview();
  void OnDocumentComplete(const std::string& url, bool top_level) override;

  LinkPageDialogParts parts_;
  LinkFormSettings stored_;
  QLineEdit* title_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QLineEdit* author_url_ = nullptr;
  QLineEdit* author_title_ = nullptr;
  QComboBox* language_ = nullptr;
  std::array<QLineEdit*, 4> other_urls_{};
  std::array<QLineEdit*, 4> other_titles_{};
  QPlainTextEdit* output_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  std::unique_ptr<platform::WebEngineView> preview_;
  bool preview_pending_ = false;
};

}  // namespace vorlane
