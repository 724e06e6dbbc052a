#include "browser/sites/ui/site_settings_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <ctime>
#include <system_error>

#include "browser/core/ui/form_widgets.h"
#include "browser/sites/enum_files.h"
#include "browser/sites/kiv_template.h"
#include "browser/sites/site_file.h"
#include "common/codeset.h"
#include "common/file_io.h"
#include "platform/qt/qt_text.h"

namespace vorlane {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// A choice box that also takes typed text; whatever it holds is written.
QComboBox* MakeChoice(QWidget* parent, const char* name, const QStringList& choices) {
  // Adding items to the empty box makes the first one current, so the order of `choices` also sets
  // the initial value, such as "keyword" or "noregexp".
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(true);
  box->addItems(choices);
  return box;
}

// Rows come out in ascending order. They serve as positions in `SiteLists` because `ShowLists`
// adds the names in the same order as the lists hold them.
std::vector<std::size_t> SelectedRows(const QListWidget* list) {
  std::vector<std::size_t> rows;
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->isSelected()) rows.push_back(static_cast<std::size_t>(i));
  }
  return rows;
}

void Fill(QListWidget* list, const std::vector<std::string>& names,
          std::optional<std::size_t> current) {
  list->clear();
  for (const std::string& name : names) list->addItem(platform::QStringFromCp932(name));
  if (current && *current < names.size()) {
    list->setCurrentRow(static_cast<int>(*current));
  } else {
    list->setCurrentRow(-1);
  }
}

}  // namespace

SiteSettingsDialog::SiteSettingsDialog(SiteSettingsParts parts, QWidget* parent)
    : QDialog(parent), parts_(std::move(parts)) {
  setObjectName("TDualListDlg");
  setWindowTitle(Text("サイト設定"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("PageControl1");
  tabs_->setUsesScrollButtons(false);
  // The order of these calls fixes the tab indexes: the site list is index 3, which the handler at
  // the end of the constructor tests to disable OK. Adding the first tab already changes the
  // current index, so that handler is connected only after the tabs are in and `ok_` exists.
  tabs_->addTab(MakeDescriptionTab(), Text("サイト説明"));
  tabs_->addTab(MakeQueryTab(), Text("基準URL/Next設定"));
  tabs_->addTab(MakeRulesTab(), Text("回避／限定URL"));
  tabs_->addTab(MakeListsTab(), Text("サイトリスト"));
  layout->addWidget(tabs_);

  // The row has no parent yet; `addLayout` below hands it to the dialog's layout. The buttons are
  // children of the dialog from the start.
  auto* buttons = new QHBoxLayout;
  auto* folder = new QPushButton(Text("kiv fileのフォルダを開く"), this);
  folder->setObjectName("Button2");
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("Button1");
  auto* close = new QPushButton(Text("終了"), this);
  close->setObjectName("CancelBtn");
  buttons->addWidget(folder);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  connect(folder, &QPushButton::clicked, this,
          [this] { parts_.shell.OpenPath(SiteFolder(parts_.home)); });
  connect(ok_, &QPushButton::clicked, this, &SiteSettingsDialog::Save);
  // Closing this way does not undo moves between the lists, because `Edit` ignores the dialog's
  // result and returns the current offered list.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);  // Esc closes as well
  // OK saves the fields of the first three tabs; it has nothing to save on the site list.
  connect(tabs_, &QTabWidget::currentChanged, this,
          [this](int index) { ok_->setEnabled(index != 3); });
}

QWidget* SiteSettingsDialog::MakeDescriptionTab() {
  auto* page = new QWidget(tabs_);
  auto* form = new QFormLayout(page);
  name_ = NamedLineEdit(page, "Edit1");
  site_url_ = NamedLineEdit(page, "Edit2");
  description_ = NamedLineEdit(page, "Edit3");
  date_ = NamedLineEdit(page, "Edit4");
  // The user cannot type here, but the value is still part of the saved fields. `FormShow` puts
  // the current date in, and loading a site can replace it with the date from the file.
  date_->setReadOnly(true);
  auto* memo = NamedMemo(page, "Memo1");
  memo->setReadOnly(true);
  // `fromStdString` reads UTF-8, so the template does not go through the CP932 conversion that the
  // site data needs.
  memo->setPlainText(QString::fromStdString(KivTemplateText()));
  form->addRow(Text("サイト名"), name_);
  form->addRow(Text("サイトURL"), site_url_);
  form->addRow(Text("説明"), description_);
  form->addRow(Text("作成日"), date_);
  form->addRow(memo);
  return page;
}

QWidget* SiteSettingsDialog::MakeQueryTab() {
  auto* page = new QWidget(tabs_);
  auto* layout = new QVBoxLayout(page);
  auto* base = new QGroupBox(Text("基準URL"), page);
  auto* base_form = new QFormLayout(base);
  type_ = MakeChoice(base, "ComboBox1", {"keyword", "nokeyword"});
  encoding_ = MakeChoice(base, "ComboBox2", {"sjis", "euc", "utf", "none"});
  link_ = NamedLineEdit(base, "Edit5");
  taillink_ = NamedLineEdit(base, "Edit6");
  base_form->addRow(Text("ページタイプ"), type_);
  base_form->addRow(Text("エンコード設定"), encoding_);
  base_form->addRow("URL", link_);
  base_form->addRow(Text("URL後"), taillink_);
  auto* next = new QGroupBox(Text("Next設定"), page);
  auto* next_form = new QFormLayout(next);
  next_words_ = NamedMemo(next, "Memo2");
  next_regexp_ = MakeChoice(next, "ComboBox3", {"noregexp", "regexp"});
  next_links_ = NamedMemo(next, "Memo3");
  next_pattern_ = NamedLineEdit(next, "Edit7");
  next_replace_ = NamedLineEdit(next, "Edit8");
  next_form->addRow(Text("Nextワード"), next_words_);
  next_form->addRow("NextUrl", next_regexp_);
  // The empty label puts the memo in the field column, right under the box that says whether its
  // lines are regular expressions.
  next_form->addRow(QString(), next_links_);
  next_form->addRow(Text("パターン (NextURLを正規表現で置換)"), next_pattern_);
  next_form->addRow(Text("置き換え文字列"), next_replace_);
  layout->addWidget(base);
  // The stretch factor gives spare height to this group, which holds the memos, and not to the
  // single-line fields above.
  layout->addWidget(next, 1);
  return page;
}

QWidget* SiteSettingsDialog::MakeRulesTab() {
  auto* page = new QWidget(tabs_);
  auto* layout = new QVBoxLayout(page);
  auto* evasion = new QGroupBox(Text("回避"), page);
  auto* evasion_form = new QFormLayout(evasion);
  evasion_words_ = NamedMemo(evasion, "Memo4");
  evasion_regexp_ = MakeChoice(evasion, "ComboBox4", {"noregexp", "regexp"});
  evasion_links_ = NamedMemo(evasion, "Memo5");
  evasion_form->addRow(Text("回避ワード"), evasion_words_);
  evasion_form->addRow(Text("回避URL"), evasion_regexp_);
  evasion_form->addRow(QString(), evasion_links_);
  auto* required = new QGroupBox(Text("限定"), page);
  auto* required_form = new QFormLayout(required);
  required_words_ = NamedMemo(required, "Memo6");
  required_regexp_ = MakeChoice(required, "ComboBox5", {"noregexp", "regexp"});
  required_links_ = NamedMemo(required, "Memo7");
  required_form->addRow(Text("限定ワード"), required_words_);
  required_form->addRow(Text("限定URL"), required_regexp_);
  required_form->addRow(QString(), required_links_);
  // This layout is created without a parent and belongs to the page once `addLayout` takes it
  // below.
  auto* rewrite = new QFormLayout;
  pattern_ = NamedLineEdit(page, "Edit9");
  replace_ = NamedLineEdit(page, "Edit10");
  rewrite->addRow(Text("パターン (取得URLを正規表現で置換)"), pattern_);
  rewrite->addRow(Text("置き換え文字列"), replace_);
  layout->addWidget(evasion, 1);
  layout->addWidget(required, 1);
  layout->addLayout(rewrite);
  return page;
}

QWidget* SiteSettingsDialog::MakeListsTab() {
  auto* page = new QWidget(tabs_);
  auto* layout = new QGridLayout(page);
  source_ = new QListWidget(page);
  source_->setObjectName("SrcList");
  source_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  offered_ = new QListWidget(page);
  offered_->setObjectName("DstList");
  offered_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* moves = new QVBoxLayout;
  include_ = new QPushButton(">", page);
  include_->setObjectName("IncludeBtn");
  include_all_ = new QPushButton(">>", page);
  include_all_->setObjectName("IncAllBtn");
  exclude_ = new QPushButton("<", page);
  exclude_->setObjectName("ExcludeBtn");
  exclude_all_ = new QPushButton("<<", page);
  exclude_all_->setObjectName("ExAllBtn");
  moves->addStretch();
  for (QPushButton* b : {include_, include_all_, exclude_, exclude_all_}) moves->addWidget(b);
  moves->addStretch();
  layout->addWidget(new QLabel(Text("転送元リスト :"), page), 0, 0);
  layout->addWidget(new QLabel(Text("転送先リスト :"), page), 0, 2);
  layout->addWidget(source_, 1, 0);
  layout->addLayout(moves, 1, 1);
  layout->addWidget(offered_, 1, 2);

  connect(include_, &QPushButton::clicked, this, [this] {
    lists_.Include(SelectedRows(source_));
    ShowLists();
    source_->setFocus();
  });
  connect(include_all_, &QPushButton::clicked, this, [this] {
    lists_.IncludeAll();
    ShowLists();
    source_->setFocus();
  });
  connect(exclude_, &QPushButton::clicked, this, [this] {
    lists_.Exclude(SelectedRows(offered_));
    ShowLists();
    offered_->setFocus();
  });
  connect(exclude_all_, &QPushButton::clicked, this, [this] {
    lists_.ExcludeAll();
    ShowLists();
    offered_->setFocus();
  });
  for (QListWidget* list : {source_, offered_}) {
    connect(list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { LoadSite(platform::Cp932FromQString(item->text())); });
    connect(list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { LoadSite(platform::Cp932FromQString(item->text())); });
  }
  return page;
}

// Must follow each change of `lists_`, as the widgets hold only copies of the names. The buttons
// depend on whether a list has entries, not on a selection: pressing ">" with nothing selected
// moves nothing and makes the first entry current.
void SiteSettingsDialog::ShowLists() {
  Fill(source_, lists_.Source(), lists_.SourceCurrent());
  Fill(offered_, lists_.Offered(), lists_.OfferedCurrent());
  include_->setEnabled(lists_.CanInclude());
  include_all_->setEnabled(lists_.CanInclude());
  exclude_->setEnabled(lists_.CanExclude());
  exclude_all_->setEnabled(lists_.CanExclude());
}

void SiteSettingsDialog::FormShow(const std::vector<std::string>& offered) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  date_->setText(platform::QStringFromCp932(SiteFileDate(local)));
  std::vector<std::filesystem::path> files;
  std::error_code error;
  std::filesystem::create_directories(SiteFolder(parts_.home), error);
  if (std::filesystem::is_directory(SiteFolder(parts_.home), error)) {
    EnumFiles3(SiteFolder(parts_.home), files);
  }
  std::vector<std::string> names;
  const std::filesystem::path folder = SiteFolder(parts_.home);
  for (const std::filesystem::path& file : files) {
    // The site name: the path below the folder without ".kiv".
    std::string name = common::PathToCp932(file.lexically_relative(folder));
    if (name.size() > 4 && name.ends_with(".kiv")) name.resize(name.size() - 4);
    names.push_back(std::move(name));
  }
  lists_.Fill(offered, names);
  ShowLists();
}

std::vector<std::string> SiteSettingsDialog::Edit(const std::vector<std::string>& offered) {
  FormShow(offered);
  // The size has to be settled before centring, because the position below is computed from the
  // frame's width and height.
  adjustSize();
  // The parent's screen is preferred, so the dialog opens on the same monitor as its window. The
  // available area leaves out space reserved by the desktop, such as a task bar.
  if (QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  // Blocks until the dialog closes while button clicks are still handled, so `lists_` may have
  // changed by the time the next line reads it.
  exec();
  return lists_.Offered();  // FormClose: the selector takes the offered sites
}

SiteFileFields SiteSettingsDialog::Fields() const {
  SiteFileFields f;
  f.name = platform::Cp932FromQString(name_->text());
  f.site_url = platform::Cp932FromQString(site_url_->text());
  f.description = platform::Cp932FromQString(description_->text());
  f.date = platform::Cp932FromQString(date_->text());
  f.type = platform::Cp932FromQString(type_->currentText());
  f.encoding = platform::Cp932FromQString(encoding_->currentText());
  f.link = platform::Cp932FromQString(link_->text());
  f.taillink = platform::Cp932FromQString(taillink_->text());
  f.next_words = MemoEntries(next_words_);
  f.next_regexp = platform::Cp932FromQString(next_regexp_->currentText());
  f.next_links = MemoEntries(next_links_);
  f.next_pattern = platform::Cp932FromQString(next_pattern_->text());
  f.next_replace = platform::Cp932FromQString(next_replace_->text());
  f.evasion_words = MemoEntries(evasion_words_);
  f.evasion_regexp = platform::Cp932FromQString(evasion_regexp_->currentText());
  f.evasion_links = MemoEntries(evasion_links_);
  f.required_words = MemoEntries(required_words_);
  f.required_regexp = platform::Cp932FromQString(required_regexp_->currentText());
  f.required_links = MemoEntries(required_links_);
  f.pattern = platform::Cp932FromQString(pattern_->text());
  f.replace = platform::Cp932FromQString(replace_->text());
  return f;
}

void SiteSettingsDialog::ShowFields(const SiteFileFields& f) {
  name_->setText(platform::QStringFromCp932(f.name));
  site_url_->setText(platform::QStringFromCp932(f.site_url));
  description_->setText(platform::QStringFromCp932(f.description));
  date_->setText(platform::QStringFromCp932(f.date));
  type_->setCurrentText(platform::QStringFromCp932(f.type));
  encoding_->setCurrentText(platform::QStringFromCp932(f.encoding));
  link_->setText(platform::QStringFromCp932(f.link));
  taillink_->setText(platform::QStringFromCp932(f.taillink));
  ShowMemoEntries(next_words_, f.next_words);
  next_regexp_->setCurrentText(platform::QStringFromCp932(f.next_regexp));
  ShowMemoEntries(next_links_, f.next_links);
  next_pattern_->setText(platform::QStringFromCp932(f.next_pattern));
  next_replace_->setText(platform::QStringFromCp932(f.next_replace));
  ShowMemoEntries(evasion_words_, f.evasion_words);
  evasion_regexp_->setCurrentText(platform::QStringFromCp932(f.evasion_regexp));
  ShowMemoEntries(evasion_links_, f.evasion_links);
  ShowMemoEntries(required_words_, f.required_words);
  required_regexp_->setCurrentText(platform::QStringFromCp932(f.required_regexp));
  ShowMemoEntries(required_links_, f.required_links);
  pattern_->setText(platform::QStringFromCp932(f.pattern));
  replace_->setText(platform::QStringFromCp932(f.replace));
}

void SiteSettingsDialog::LoadSite(const std::string& name) {
  if (name.empty()) return;
  // The loader starts from what is on screen, so a field it leaves alone keeps its present value
  // when the fields are shown again.
  SiteFileFields fields = Fields();
  // Adds back the ".kiv" that `FormShow` removed. The whole name is converted to a path, so
  // "abc/x" leads to x.kiv in the subfolder abc.
  LoadSiteFileFields(parts_.xml, SiteFolder(parts_.home) / common::PathFromCp932(name + ".kiv"),
                     fields);
  ShowFields(fields);
}

void SiteSettingsDialog::Save() {
  const SiteFileFields fields = Fields();
  const SavedSite saved = SaveSiteFileFields(parts_.xml, parts_.home, fields);
  // An empty returned name means that no site name was entered; this case is told apart from a
  // failed write, which the next test handles. The message is converted because the literal is
  // UTF-8.
  if (saved.name.empty()) {
    parts_.dialogs.Message(common::Utf8ToCp932("サイト名が入力されていません"),
                           platform::MessageKind::kInformation, platform::DialogButtons::kOk);
    return;
  }
  if (!saved.saved) return;
  // A site already in either list stays where it is, and skipping the rebuild keeps the user's
  // selection. A new one joins the source list, so it is not offered until the user moves it
  // across.
  if (!lists_.Contains(fields.name)) {
    lists_.AddSaved(saved.name);
    ShowLists();
  }
}

}  // namespace vorlane
