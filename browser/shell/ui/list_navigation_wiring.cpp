#include "browser/shell/ui/list_navigation_wiring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QSpinBox>
#include <QSplitter>

#include "browser/core/command_ids.h"
#include "browser/lists/ui/list_pane.h"
#include "common/date_time.h"
#include "platform/qt/qt_text.h"

namespace vorlane {
namespace {

template <std::size_t N>
std::vector<int> Widths(const std::array<int, N>& widths) {
  std::vector<int> out;
  for (int w : widths) out.push_back(w == ListLayout::kFills ? ListView::kFills : w);
  return out;
}

}  // namespace

ListNavigationWiring::ListNavigationWiring(TForm1& window, platform::Clock& clock,
                                           platform::UiThread& ui)
    : window_(window),
      navigation_({window.Lists().top, window.Lists().mid, window.Lists().btm, window.TopFill(),
                   window.Commands(), window.Navigator(), *this, ui}),
      slide_show_(window.Commands(), clock, ui) {
  navigation_.AttachCommands();
  ListPane& pane = window.Lists1();
  auto row_of = [](const QModelIndex& index) { return static_cast<std::size_t>(index.row()); };
  connect(pane.TopView(), &QAbstractItemView::clicked, this,
          [this, row_of](const QModelIndex& i) { navigation_.TopClick(row_of(i)); });
  connect(pane.TopView(), &QAbstractItemView::doubleClicked, this,
          [this, row_of](const QModelIndex& i) { navigation_.TopDoubleClick(row_of(i)); });
  for (auto [view, is_mid] : {std::pair{pane.MidView(), true}, std::pair{pane.BtmView(), false}}) {
    for (auto signal : {&QAbstractItemView::clicked, &QAbstractItemView::doubleClicked}) {
      connect(view, signal, this, [this, row_of, is_mid = is_mid](const QModelIndex& i) {
        is_mid ? navigation_.MidClick(row_of(i)) : navigation_.BtmClick(row_of(i));
      });
    }
  }
  for (auto [view, is_top] : {std::pair{pane.TopView(), true}, std::pair{pane.MidView(), false},
                              std::pair{pane.BtmView(), false}}) {
    view->horizontalHeader()->setSectionsClickable(true);
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, view = view, is_top = is_top](int column) {
              sorter_.ColumnClick(view->Model(), column, is_top);
            });
  }
  connect(window.CheckBox5(), &QCheckBox::clicked, this,
          [this](bool ticked) { navigation_.CheckBox5Click(ticked); });
  CommandTable& commands = window.Commands();
  commands.SetHandler(cmd::kSlideShow, [this, &commands] {
    slide_show_.SpeedButton3Click(commands.Checked(cmd::kSlideShow));
  });
  slide_show_.SpinEdit1Change(window.SpinEdit1()->value());
  connect(window.SpinEdit1(), &QSpinBox::valueChanged, this,
          [this](int seconds) { slide_show_.SpinEdit1Change(seconds); });
}

void ListNavigationWiring::ScrollIntoView(ListId list, std::size_t row) {
  ListPane& pane = window_.Lists1();
  ListView* view = list == ListId::kTop   ? pane.TopView()
                   : list == ListId::kMid ? pane.MidView()
                                          : pane.BtmView();
  view->scrollTo(view->model()->index(static_cast<int>(row), 0));
}

bool ListNavigationWiring::CtrlHeld() const {
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

std::string ListNavigationWiring::UrlBoxText() const {
  return platform::Cp932FromQString(window_.UrlBox()->currentText());
}

void ListNavigationWiring::SetUrlBoxText(const std::string& text) {
  window_.UrlBox()->setEditText(platform::QStringFromCp932(text));
}

int ListNavigationWiring::PaneWidth() const { return window_.Splitter1()->sizes().value(0); }

int ListNavigationWiring::TopColumnWidth(int column) const {
  ListView* top = window_.Lists1().TopView();
  return top->isColumnHidden(column) ? 0 : top->columnWidth(column);
}

void ListNavigationWiring::ApplyLayout(const ListLayout& layout) {
  ListPane& pane = window_.Lists1();
  SetPaneWidth(layout.pane_width);
  pane.TopView()->SetColumnWidths(Widths(layout.top));
  pane.MidView()->SetColumnWidths(Widths(layout.mid));
  pane.BtmView()->SetColumnWidths(Widths(layout.btm));
  if (layout.combo_box4_width) {
    pane.ComboBox4()->setFixedWidth(*layout.combo_box4_width);
  } else if (layout.header_panel_width) {
    // The header is as wide as the compact pane: the box takes what the buttons leave.
    pane.ComboBox4()->setMinimumWidth(0);
    pane.ComboBox4()->setMaximumWidth(QWIDGETSIZE_MAX);
  }
}

void ListNavigationWiring::SetPaneWidth(int width) {
  QSplitter* splitter = window_.Splitter1();
  const QList<int> sizes = splitter->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  splitter->setSizes({width, std::max(1, total - width)});
}

std::string ListNavigationWiring::Today() const { return common::FormatShortDate(common::Now()); }

}  // namespace vorlane
