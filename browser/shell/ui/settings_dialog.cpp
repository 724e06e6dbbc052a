/*
 * Builds the settings dialog and moves values between its widgets and a SettingsForm. The
 * constructor creates the widgets once, with MakeListTab and MakeGroup making the repeated filter
 * groups. Each Edit call then fills the widgets through Show, runs the dialog and, on OK, reads
 * them back through Collect. Show and Collect mirror each other, so a setting added to one needs
 * its counterpart in the other.
 */
#include "browser/shell/ui/settings_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "browser/core/ui/form_widgets.h"
#include "platform/qt/qt_text.h"

namespace vorlane {
namespace {

constexpr int kMinWidth = 427;
constexpr int kMinHeight = 300;

// Decodes the literals as UTF-8 whatever the system locale is, which the Japanese captions depend
// on.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QPlainTextEdit* MakeMemo(QWidget* parent, const QString& name) {
  QPlainTextEdit* memo = NamedMemo(parent, "");
  memo->setObjectName(name);
  // A permanent scroll bar keeps the text width the same however many entries there are.
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return memo;
}

}  // namespace

SettingsDialog::SettingsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("TPagesDlg");
  setWindowTitle(Text("VorLane設定"));
  setModal(true);
  setMinimumSize(kMinWidth, kMinHeight);
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("PageControl1");
  // All six captions stay in sight: the dialog grows with the font and the scale instead.
  tabs_->setUsesScrollButtons(false);
  tabs_->setElideMode(Qt::ElideNone);
  layout->addWidget(tabs_);

  // The three list tabs must be added first and in this order, because MakeListTab takes its
  // object names from the number of tabs already present. The top list alone passes a group for
  // required URLs.
  tabs_->addTab(MakeListTab(lists_[static_cast<int>(FilteredList::kTop)], &required_),
                Text("上リスト回避"));
  tabs_->addTab(MakeListTab(lists_[static_cast<int>(FilteredList::kMid)], nullptr),
                Text("中リスト回避"));
  tabs_->addTab(MakeListTab(lists_[static_cast<int>(FilteredList::kBtm)], nullptr),
                Text("下リスト回避"));

  moonlist_ = MakeMemo(tabs_, "Memo1");
  tabs_->addTab(moonlist_, Text("Moonlist"));
  rss_ = MakeMemo(tabs_, "Memo2");
  tabs_->addTab(rss_, Text("RSS"));

  auto* options = new QWidget(tabs_);
  auto* options_layout = new QVBoxLayout(options);
  auto* prefetch = new QGroupBox(Text("先読み（キャッシュ化）"), options);
  auto* prefetch_layout = new QVBoxLayout(prefetch);
  prefetch_on_ = new QCheckBox(Text("先読みをする"), prefetch);
  prefetch_on_->setObjectName("CheckBox20");
  pages_only_ = new QCheckBox(Text("文章のみ"), prefetch);
  pages_only_->setObjectName("CheckBox19");
  // Created without a parent; addLayout below hands the row to the group box's layout.
  auto* threads_row = new QHBoxLayout;
  threads_row->addWidget(new QLabel(Text("スレッド数"), prefetch));
  threads_ = new QSpinBox(prefetch);
  threads_->setObjectName("SpinEdit1");
  // The range also limits what Show can display: setValue clamps, so a form holding 0 threads
  // shows 1, and OK then writes 1 back. The other spin boxes behave alike, a list font of 100
  // becoming 72.
  threads_->setRange(1, 15);
  threads_row->addWidget(threads_);
  threads_row->addSpacing(12);
  threads_row->addWidget(new QLabel(Text("先読み件数"), prefetch));
  window_ = new QSpinBox(prefetch);
  window_->setObjectName("PrefetchWindow");
  window_->setRange(1, 100);
  window_->setToolTip(Text("選択行の下の何件を先読みするか"));
  threads_row->addWidget(window_);
  threads_row->addStretch();
  auto* note = new QGroupBox(Text("注意"), prefetch);
  auto* note_layout = new QVBoxLayout(note);
  auto* note_text = new QLabel(Text("この設定は再起動するまで有効になりません。"), note);
  note_text->setWordWrap(true);
  note_layout->addWidget(note_text);
  prefetch_layout->addWidget(prefetch_on_);
  prefetch_layout->addWidget(pages_only_);
  prefetch_layout->addLayout(threads_row);
  prefetch_layout->addWidget(note);
  auto* font = new QGroupBox(Text("リストフォントサイズ"), options);
  auto* font_layout = new QHBoxLayout(font);
  list_font_ = new QSpinBox(font);
  list_font_->setObjectName("SpinEdit2");
  list_font_->setRange(8, 72);
  font_layout->addWidget(list_font_);
  font_layout->addStretch();
  session_restore_ =
      new QCheckBox(Text("終了時のリストと表示中のページを次回の起動で戻す"), options);
  session_restore_->setObjectName("SessionRestore");
  options_layout->addWidget(prefetch);
  options_layout->addWidget(font);
  options_layout->addWidget(session_restore_);
  options_layout->addStretch();
  tabs_->addTab(options, Text("先読み設定等"));

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(Text("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("OKBtn");
  // As the default button, OK is pressed by Enter in a single-line field, while Enter in a memo
  // starts a new line.
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(Text("キャンセル"), QDialogButtonBox::RejectRole);
  cancel->setObjectName("CancelBtn");
  // The button box emits accepted or rejected according to the role each button was added with,
  // and these slots end exec() with the matching result.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// Makes one filter group, a check box beside its text, and records the widgets in `group`. Only
// one of `edit` and `memo` is set, depending on the `memo` flag; the other stays null, so Show and
// Collect must use the same kind of field as was asked for here. The check box does not disable
// the text, which can be edited and is collected even when the group is off.
QWidget* SettingsDialog::MakeGroup(const char* caption, Group& group, bool memo,
                                   const QString& name) {
  // It has no parent yet; adding it to the tab page's layout gives it one, and with it an owner.
  auto* box = new QGroupBox(Text(caption));
  auto* row = new QHBoxLayout(box);
  group.on = new QCheckBox(box);
  group.on->setObjectName(name + "On");
  // Next to a tall memo the check box lines up with the first lines; next to a line edit it is
  // centred.
  row->addWidget(group.on, 0, memo ? Qt::AlignTop : Qt::AlignVCenter);
  if (memo) {
    group.memo = MakeMemo(box, name);
    row->addWidget(group.memo);
  } else {
    group.edit = new QLineEdit(box);
    group.edit->setObjectName(name);
    row->addWidget(group.edit);
  }
  return box;
}

QWidget* SettingsDialog::MakeListTab(ListTab& tab, Group* required) {
  auto* page = new QWidget(tabs_);
  auto* layout = new QVBoxLayout(page);
  // The page is not in the tab widget yet, so the count is its own future index: the first list
  // gets "List0", giving names such as "List0Words" and "List0WordsOn".
  const int n = tabs_->count();
  const QString prefix = QStringLiteral("List%1").arg(n);
  layout->addWidget(MakeGroup("回避拡張子", tab.extensions, false, prefix + "Extensions"));
  // Stretch 1 shares the spare height among the memos, while the one-line extension group keeps
  // its natural height.
  layout->addWidget(MakeGroup("回避ワード", tab.words, true, prefix + "Words"), 1);
  layout->addWidget(MakeGroup("回避URL", tab.urls, true, prefix + "Urls"), 1);
  if (required) layout->addWidget(MakeGroup("必須URL", *required, true, prefix + "Required"), 1);
  return page;
}

// Overwrites every field from the form, so edits left in the kept widgets by an earlier Cancel do
// not reappear.
void SettingsDialog::Show(const SettingsForm& form) {
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    // One index serves both arrays, so `form.lists` has to follow the same order as `lists_`,
    // which the constructor fills by FilteredList.
    const SettingsForm::ListPage& page = form.lists[i];
    ListTab& tab = lists_[i];
    tab.extensions.on->setChecked(page.extensions.on);
    tab.extensions.edit->setText(platform::QStringFromCp932(page.extensions.text));
    tab.words.on->setChecked(page.words.on);
    ShowMemoEntries(tab.words.memo, page.words.lines);
    tab.urls.on->setChecked(page.urls.on);
    ShowMemoEntries(tab.urls.memo, page.urls.lines);
  }
  required_.on->setChecked(form.required_urls.on);
  ShowMemoEntries(required_.memo, form.required_urls.lines);
  ShowMemoEntries(moonlist_, form.moonlist);
  ShowMemoEntries(rss_, form.rss);
  prefetch_on_->setChecked(form.prefetch_on);
  pages_only_->setChecked(form.pages_only);
  threads_->setValue(form.prefetch_threads);
  window_->setValue(form.prefetch_window);
  list_font_->setValue(form.list_font);
  session_restore_->setChecked(form.session_restore);
}

// Writes to the form field by field, without checks of its own; number limits come from the spin
// box ranges. Extension text goes back to CP932, the encoding Show read it from.
void SettingsDialog::Collect(SettingsForm& form) const {
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    SettingsForm::ListPage& page = form.lists[i];
    const ListTab& tab = lists_[i];
    page.extensions.on = tab.extensions.on->isChecked();
    page.extensions.text = platform::Cp932FromQString(tab.extensions.edit->text());
    page.words.on = tab.words.on->isChecked();
    page.words.lines = MemoEntries(tab.words.memo);
    page.urls.on = tab.urls.on->isChecked();
    page.urls.lines = MemoEntries(tab.urls.memo);
  }
  form.required_urls.on = required_.on->isChecked();
  form.required_urls.lines = MemoEntries(required_.memo);
  form.moonlist = MemoEntries(moonlist_);
  form.rss = MemoEntries(rss_);
  form.prefetch_on = prefetch_on_->isChecked();
  form.pages_only = pages_only_->isChecked();
  form.prefetch_threads = threads_->value();
  form.prefetch_window = window_->value();
  form.list_font = list_font_->value();
  form.session_restore = session_restore_->isChecked();
}

bool SettingsDialog::Edit(SettingsForm& form) {
  Show(form);
  // The size has to be settled before centring, since the position is worked out from the frame's
  // width and height.
  adjustSize();
  // Centres on the parent's screen when there is a parent, as the dialog itself may last have been
  // on another one. The available geometry leaves out areas such as a task bar.
  if (QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  // exec() runs a nested event loop until the dialog closes, so `form` must stay alive throughout.
  // Returning before Collect is what leaves it untouched on Cancel or when the window is closed.
  if (exec() != QDialog::Accepted) return false;
  Collect(form);
  return true;
}

}  // namespace vorlane
