/*
 * Builds the left pane from nested splitters and ties its controls to commands and history models.
 * The constructor makes the list views first, then the header and footer rows, stacks these into
 * panels and hands the panels to the splitters. The order of insertion matters afterwards, because
 * the area heights are set and read by position in the splitters.
 */
#include "browser/lists/ui/list_pane.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include "browser/core/command_ids.h"
#include "browser/core/ui/command_binder.h"
#include "browser/core/ui/history_combo_box.h"
#include "browser/core/ui/panel_layout.h"
#include "browser/core/ui/ui_fonts.h"
#include "browser/lists/top_row.h"
#include "platform/qt/qt_text.h"

namespace vorlane {
namespace {

// The caption comes from the command table as CP932 text. With `TabFocus` a mouse click does not
// take the focus from a list or box, while the Tab key still reaches the button.
QPushButton* SmallButton(CommandBinder& binder, std::string_view name, int width, QWidget* parent) {
  const Command& c = binder.Commands().Get(name);
  auto* button = new QPushButton(platform::QStringFromCp932(c.caption), parent);
  button->setFixedWidth(width);
  button->setFocusPolicy(Qt::TabFocus);
  binder.BindControl(name, button);
  return button;
}

}  // namespace

ListPane::ListPane(UrlLists& lists, HistoryBoxModel& list_file_box, HistoryBoxModel& link_word_box,
                   CommandBinder& binder, QWidget* parent)
    : QWidget(parent),
      top_view_(new ListView(lists.top, kTopFileName, this)),
      // Only the Top list has headings.
      mid_view_(new ListView(lists.mid, -1, this)),
      btm_view_(new ListView(lists.btm, -1, this)),
      outer_(new QSplitter(Qt::Vertical, this)),
      inner_(new QSplitter(Qt::Vertical, this)),
      link_word_box_(link_word_box) {
  setObjectName("Panel1");
  setFont(JapaneseUiFont(12));
  top_view_->setObjectName("ListView3");
  mid_view_->setObjectName("ListView2");
  btm_view_->setObjectName("ListView1");

  auto* header = Named<QWidget>("Panel6", this);
  QHBoxLayout* header_row = PanelRow(header, 1, 1);
  header_row->addWidget(SmallButton(binder, cmd::kFolderUp, 30, header));
  header_row->addWidget(SmallButton(binder, cmd::kFolderDown, 30, header));
  header_row->addWidget(SmallButton(binder, cmd::kPreviousHeading, 22, header));
  header_row->addWidget(SmallButton(binder, cmd::kNextHeading, 22, header));
  header_row->addWidget(SmallButton(binder, cmd::kQuickSave, 24, header));
  // `Bind` is called through the HistoryComboBox type; the member keeps only a plain QComboBox
  // pointer.
  auto* combo4 = Named<HistoryComboBox>("ComboBox4", true, header);
  combo4->Bind(list_file_box);
  combo4_ = combo4;
  header_row->addWidget(combo4_, 1);

  QWidget* panel9 = StackPanel("Panel9", this, {{header, 0}, {top_view_, 1}});

  auto* footer = Named<QWidget>("Panel5", this);
  QHBoxLayout* footer_row = PanelRow(footer, 1, 1);
  footer_row->addWidget(SmallButton(binder, cmd::kHarvestLinks, 32, footer));
  check2_ = Named<QCheckBox>("CheckBox2", "href", footer);
  check3_ = Named<QCheckBox>("CheckBox3", footer);
  check4_ = Named<QCheckBox>("CheckBox4", footer);
  footer_row->addWidget(check2_);
  footer_row->addWidget(check3_);
  footer_row->addWidget(check4_);
  auto* combo5 = Named<HistoryComboBox>("ComboBox5", true, footer);
  combo5->Bind(link_word_box);
  combo5_ = combo5;
  footer_row->addWidget(combo5_, 1);
  // A double-click lands on the box's inner line edit, not on the box, so the filter sits there.
  // `combo5_` is set before this, as `eventFilter` reads it.
  combo5_->lineEdit()->installEventFilter(this);

  QWidget* panel7 = StackPanel("Panel7", this, {{btm_view_, 1}, {footer, 0}});

  inner_->setObjectName("Panel12");
  inner_->addWidget(mid_view_);  // Panel8
  inner_->addWidget(panel7);
  // Stretch 0 lets the lower part keep its height when the pane is resized; the list above takes
  // the difference.
  inner_->setStretchFactor(0, 1);
  inner_->setStretchFactor(1, 0);
  inner_->setChildrenCollapsible(false);
  outer_->addWidget(panel9);
  outer_->addWidget(inner_);
  outer_->setStretchFactor(0, 1);
  outer_->setStretchFactor(1, 0);
  outer_->setChildrenCollapsible(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(outer_);
  // The pane can shrink to one pixel (hidden) whatever its contents need.
  setMinimumWidth(1);
  // Qt puts an explicit minimum width before the one a widget's contents ask for, so the nested
  // containers need it as well as the pane.
  for (QWidget* w : std::initializer_list<QWidget*>{header, footer, panel9, panel7, inner_, outer_,
                                                    top_view_, mid_view_, btm_view_}) {
    w->setMinimumWidth(1);
  }
}

// The event is passed on after recording, so the line edit still handles the double-click itself.
bool ListPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == combo5_->lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
    link_word_box_.RecordInHistory();
  }
  return QWidget::eventFilter(watched, event);
}

void ListPane::SetListFontSize(int points) {
  for (ListView* view : {top_view_, mid_view_, btm_view_}) view->SetListFontSize(points);
}

// `p12_height` includes `p7_height`: with a splitter 500 high, 200 and 80 give 300 over 200
// outside and 120 over 80 inside. In a splitter only 100 high the total is taken as 260, so the
// Top list still asks for 60; Qt scales the sizes to the real height.
void ListPane::SetAreaHeights(int p12_height, int p7_height) {
  const int total = std::max(outer_->height(), p12_height + 60);
  outer_->setSizes({total - p12_height, p12_height});
  // When `p7_height` reaches or exceeds `p12_height`, the Mid list still asks for 1 instead of
  // zero or a negative size.
  inner_->setSizes({std::max(1, p12_height - p7_height), p7_height});
}

int ListPane::MidBtmAreaHeight() const { return inner_->height(); }

// Position 1 is `Panel7`, the second widget added to `inner_`, so the footer's height is included.
int ListPane::BtmAreaHeight() const { return inner_->widget(1)->height(); }

void ListPane::AttachPopup(ListView* view, QMenu* menu) {
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view, &QWidget::customContextMenuRequested, menu,
          [view, menu](const QPoint& at) { menu->popup(view->viewport()->mapToGlobal(at)); });
  // Adding the actions to the view is what makes their shortcuts work without the menu open. Only
  // actions in the menu at this call are covered.
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    view->addAction(action);
  }
}

}  // namespace vorlane
