/*
 * Shows the window in which a link-collection page is filled in, made, previewed and saved. The
 * constructor loads the stored boxes and geometry, and the destructor writes them back. Making a
 * page reads the boxes, checks and cleans them, and joins header, Top list rows and footer into
 * the read-only output box. That box is the one source for both saving and the preview, so later
 * edits of the fields show up only after the page is made again. Texts are CP932 in the fields and
 * settings and QString in the widgets, converted at that border.
 */
#include "browser/linkpage/ui/link_page_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "browser/core/ui/form_widgets.h"
#include "browser/lists/list_model.h"
#include "browser/lists/top_row.h"
#include "common/codeset.h"
#include "common/file_io.h"
#include "platform/qt/qt_text.h"
#include "platform/webengine/web_engine_view.h"

namespace vorlane {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// The short explanation the output box shows before the first page is made.
constexpr const char* kExplanation =
    "リンク集は、タイトルと説明のついたリンクの一覧です。上リストの行がリンクになり、"
    "あなたのページと、ほかのリンク集へのリンクが添えられます。\n"
    "このブラウザでリンク集のリンクを集めると、ほかのリンク集へのリンクは見出しの行になります。";

}  // namespace

// The settings are read through `parts_`, not the moved-from parameter, so `parts_` has to be
// declared before `stored_`: members are initialised in order of declaration.
LinkPageDialog::LinkPageDialog(LinkPageDialogParts parts, QWidget* parent)
    : QDialog(parent),
      parts_(std::move(parts)),
      stored_(ReadLinkFormSettings(parts_.settings_file)) {
  setObjectName("TForm2");
  setWindowTitle("VorLane Link");
  auto* layout = new QVBoxLayout(this);

  // Widgets made with plain `new` here belong to their Qt parents, which delete them; the pointers
  // kept in members do not own them.
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  auto* form = new QGridLayout(panel);
  form->setContentsMargins(0, 0, 0, 0);
  title_ = NamedLineEdit(panel, "Edit1");
  description_ = new QPlainTextEdit(panel);
  description_->setObjectName("Memo1");
  // Caps the memo at the height of about five text lines, leaving the spare room to the tabs.
  description_->setMaximumHeight(description_->fontMetrics().lineSpacing() * 5);
  author_url_ = NamedLineEdit(panel, "Edit2");
  author_title_ = NamedLineEdit(panel, "Edit3");
  language_ = new QComboBox(panel);
  language_->setObjectName("ComboBox1");
  // The order matters: `Fields` takes index 0 as Japanese and any other as English.
  language_->addItems({Text("日本語"), Text("英語")});
  // The last widget placed in a grid row advances the counter, so a new field has to keep the
  // `row++` on its final call.
  int row = 0;
  form->addWidget(new QLabel(Text("リンク集のタイトル"), panel), row, 0);
  form->addWidget(title_, row++, 1, 1, 3);
  form->addWidget(new QLabel(Text("リンク集の説明"), panel), row, 0, Qt::AlignTop);
  form->addWidget(description_, row++, 1, 1, 3);
  form->addWidget(new QLabel(Text("貴方のページのURLとタイトル"), panel), row, 0);
  author_url_->setPlaceholderText("URL");
  author_title_->setPlaceholderText(Text("タイトル"));
  form->addWidget(author_url_, row, 1);
  form->addWidget(author_title_, row++, 2, 1, 2);
  form->addWidget(new QLabel(Text("言語の選択"), panel), row, 0);
  form->addWidget(language_, row++, 1);
  // Address boxes have the even numbers and title boxes the odd ones, paired by index. Both arrays
  // need as many names as `other_urls_` has boxes.
  const char* url_names[] = {"Edit4", "Edit6", "Edit8", "Edit10"};
  const char* title_names[] = {"Edit5", "Edit7", "Edit9", "Edit11"};
  for (std::size_t i = 0; i < other_urls_.size(); ++i) {
    form->addWidget(new QLabel(i == 0 ? Text("お気に入りのリンク集") : QString(), panel), row, 0);
    other_urls_[i] = NamedLineEdit(panel, url_names[i]);
    other_titles_[i] = NamedLineEdit(panel, title_names[i]);
    other_urls_[i]->setPlaceholderText("URL");
    other_titles_[i]->setPlaceholderText(Text("タイトル"));
    form->addWidget(other_urls_[i], row, 1);
    form->addWidget(other_titles_[i], row++, 2, 1, 2);
  }
  form->setColumnStretch(1, 3);
  form->setColumnStretch(2, 2);
  layout->addWidget(panel);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("PageControl1");
  tabs_->setTabPosition(QTabWidget::South);
  auto* html_tab = new QWidget(tabs_);
  auto* html_layout = new QVBoxLayout(html_tab);
  output_ = new QPlainTextEdit(html_tab);
  output_->setObjectName("RichEdit1");
  // Keeps the text that is saved and previewed free of edits by hand.
  output_->setReadOnly(true);
  output_->setLineWrapMode(QPlainTextEdit::NoWrap);
  output_->setPlainText(Text(kExplanation));
  html_layout->addWidget(output_);
  auto* buttons = new QHBoxLayout;
  auto* make = new QPushButton(Text("リストをhtmlに変換"), html_tab);
  make->setObjectName("Button1");
  auto* save = new QPushButton(Text("htmlファイルとして保存する"), html_tab);
  save->setObjectName("Button2");
  buttons->addWidget(make);
  buttons->addWidget(save);
  buttons->addStretch();
  html_layout->addLayout(buttons);
  tabs_->addTab(html_tab, "html");
  auto* preview_tab = new QWidget(tabs_);
  auto* preview_layout = new QVBoxLayout(preview_tab);
  preview_ = std::make_unique<platform::WebEngineView>(preview_tab);
  preview_->widget()->setObjectName("Webbrowser1");
  preview_->SetObserver(this);
  preview_layout->addWidget(preview_->widget());
  tabs_->addTab(preview_tab, Text("ブラウザで確認"));
  layout->addWidget(tabs_, 1);

  connect(make, &QPushButton::clicked, this, &LinkPageDialog::MakePage);
  connect(save, &QPushButton::clicked, this, &LinkPageDialog::SavePage);
  // Connected after both tabs are added, because adding the first tab changes the current index
  // and would already start a preview. The signal comes for a switch in either direction.
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { RefreshPreview(); });

  // FormCreate: the stored boxes and the geometry.
  author_url_->setText(platform::QStringFromCp932(stored_.author_url));
  author_title_->setText(platform::QStringFromCp932(stored_.author_title));
  // Only the first two of the four collections have a place in the settings; the boxes of the
  // other two start empty.
  other_urls_[0]->setText(platform::QStringFromCp932(stored_.collection1_url));
  other_titles_[0]->setText(platform::QStringFromCp932(stored_.collection1_title));
  other_urls_[1]->setText(platform::QStringFromCp932(stored_.collection2_url));
  other_titles_[1]->setText(platform::QStringFromCp932(stored_.collection2_title));
  setGeometry(stored_.left, stored_.top, stored_.width, stored_.height);
}

// The observer is taken off first, so the preview cannot call into a dialog that is going away.
// The boxes can still be read here, because Qt deletes child widgets in the base class destructor,
// after this body.
LinkPageDialog::~LinkPageDialog() {
  // FormDestroy: what the boxes hold now and where the window stands.
  preview_->SetObserver(nullptr);
  // `stored_` is updated rather than built anew, so the home address, which has no box, is written
  // back as it was read.
  stored_.author_url = platform::Cp932FromQString(author_url_->text());
  stored_.author_title = platform::Cp932FromQString(author_title_->text());
  stored_.collection1_url = platform::Cp932FromQString(other_urls_[0]->text());
  stored_.collection1_title = platform::Cp932FromQString(other_titles_[0]->text());
  stored_.collection2_url = platform::Cp932FromQString(other_urls_[1]->text());
  stored_.collection2_title = platform::Cp932FromQString(other_titles_[1]->text());
  const QRect frame = geometry();
  stored_.left = frame.x();
  stored_.top = frame.y();
  stored_.width = frame.width();
  stored_.height = frame.height();
  WriteLinkFormSettings(parts_.settings_file, stored_);
}

platform::WebView& LinkPageDialog::Preview() { return *preview_; }

// Takes a CP932 snapshot of the boxes. The memo gives its line breaks as LF, so "a" and "b" on two
// lines become "a", CR LF, "b"; `ShowFields` turns that back.
LinkPageFields LinkPageDialog::Fields() const {
  LinkPageFields f;
  f.title = platform::Cp932FromQString(title_->text());
  // The memo's lines, joined as the saved page holds them.
  f.description =
      platform::Cp932FromQString(description_->toPlainText().replace('\n', QStringLiteral("\r\n")));
  f.author_url = platform::Cp932FromQString(author_url_->text());
  f.author_title = platform::Cp932FromQString(author_title_->text());
  f.japanese = language_->currentIndex() == 0;
  for (std::size_t i = 0; i < f.others.size(); ++i) {
    f.others[i] = {platform::Cp932FromQString(other_urls_[i]->text()),
                   platform::Cp932FromQString(other_titles_[i]->text())};
  }
  return f;
}

// Puts cleaned fields back into the boxes. The language is left alone, since removing brackets
// does not change it.
void LinkPageDialog::ShowFields(const LinkPageFields& f) {
  title_->setText(platform::QStringFromCp932(f.title));
  description_->setPlainText(
      platform::QStringFromCp932(f.description).replace(QStringLiteral("\r\n"), "\n"));
  author_url_->setText(platform::QStringFromCp932(f.author_url));
  author_title_->setText(platform::QStringFromCp932(f.author_title));
  for (std::size_t i = 0; i < f.others.size(); ++i) {
    other_urls_[i]->setText(platform::QStringFromCp932(f.others[i].url));
    other_titles_[i]->setText(platform::QStringFromCp932(f.others[i].title));
  }
}

void LinkPageDialog::MakePage() {
  LinkPageFields fields = Fields();
  // Checked before the output is cleared, so a missing title or description leaves the page made
  // earlier in its box.
  const LinkPageProblem problem = CheckLinkPage(fields);
  if (problem != LinkPageProblem::kNone) {
    parts_.dialogs.Message(LinkPageProblemText(problem), platform::MessageKind::kInformation,
                           platform::DialogButtons::kOk);
    return;
  }
  output_->clear();
  // Cleaned before being shown, so that the boxes and the page agree. The lines are built from
  // this local copy, which typing during the loop below does not alter.
  RemoveAngleBrackets(fields);
  ShowFields(fields);
  std::vector<std::string> lines = LinkPageHeader(fields, parts_.today());
  // `processEvents` can run handlers that delete this dialog, and the pointer then becomes null.
  // The test must come straight after that call, because even the loop condition reads `parts_`.
  QPointer<LinkPageDialog> alive(this);
  for (std::size_t row = 0; row < parts_.top.RowCount(); ++row) {
    lines.push_back(LinkPageRow(parts_.top.Cell(row, kTopUrl), parts_.top.Cell(row, kTopFileName)));
    QApplication::processEvents();
    // The window may have closed meanwhile, and the list may have changed.
    if (!alive) return;
  }
  // `stored_` is a member, so this must stay behind the loop's last test for a closed window.
  for (std::string& line : LinkPageFooter(fields, stored_.home_url)) {
    lines.push_back(std::move(line));
  }
  QString text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The break goes between lines only; `SavePage` adds the one after the last line.
    if (i > 0) text += '\n';
    text += platform::QStringFromCp932(lines[i]);
  }
  output_->setPlainText(text);
}

QString LinkPageDialog::Output() const { return output_->toPlainText(); }

void LinkPageDialog::SavePage() {
  auto chosen = parts_.dialogs.ChooseSaveFile("", parts_.settings_file.parent_path(),
                                              common::Utf8ToCp932("htmlファイル (*.html *.htm)"));
  if (!chosen) return;
  std::filesystem::path path = *chosen;
  // "links" becomes "links.html", while "links.txt" keeps its own extension.
  if (!path.has_extension()) path += ".html";
  std::string text;
  // The box hands back each line break as a single LF, even where a description brought CR LF, so
  // one CR per LF does not double any. Going byte by byte works because LF lies below 0x40 and
  // cannot be the trail byte of a CP932 character.
  for (char c : platform::Cp932FromQString(Output())) {
    if (c == '\n') text += '\r';
    text += c;
  }
  text += "\r\n";
  // A failed write is reported with the full path, and the page stays in the output box for
  // another try.
  if (!common::WriteFileAtomic(path, text)) {
    parts_.dialogs.Message(
        common::Utf8ToCp932("保存できませんでした: ") + common::PathToCp932(path),
        platform::MessageKind::kError, platform::DialogButtons::kOk);
  }
}

// The preview takes two steps: an empty document is loaded, and `OnDocumentComplete` fills it. The
// flag is set before the navigation, so that a completion arriving during the call is still
// accepted.
void LinkPageDialog::RefreshPreview() {
  preview_pending_ = true;
  preview_->Navigate("about:blank");
}

void LinkPageDialog::OnDocumentComplete(const std::string& url, bool top_level) {
  // Frames, other addresses and completions nobody asked for are ignored. Clearing the flag lets
  // one refresh write the body once.
  if (!top_level || !preview_pending_ || url != "about:blank") return;
  preview_pending_ = false;
  // The output is read now rather than at the tab switch, so a page made in between is the one
  // shown. `toStdString` gives UTF-8, not the CP932 used for saving.
  preview_->WriteBodyHtml(Output().toStdString());
}

}  // namespace vorlane
