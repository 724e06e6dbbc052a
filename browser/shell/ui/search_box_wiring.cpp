#include "browser/shell/ui/search_box_wiring.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include "browser/shell/vorlane_model.h"

namespace vorlane {

SearchBoxWiring::SearchBoxWiring(QAbstractButton* speed_button2, QComboBox* combo_box3,
                                 VorlaneModel& model)
    : QObject(speed_button2), speed_button2_(speed_button2), model_(model) {
  combo_box3->setInsertPolicy(QComboBox::NoInsert);  // the history rule keeps the list
  // The box searches exactly what was typed: no inline completion from its history, which
  // Enter or leaving the box would otherwise search instead.
  combo_box3->setCompleter(nullptr);
  connect(speed_button2, &QAbstractButton::clicked, this, [this] { model_.SearchKeyword(); });
  if (combo_box3->lineEdit()) {
    connect(combo_box3->lineEdit(), &QLineEdit::returnPressed, this, [this] { Search(); });
  }
  connect(combo_box3, &QComboBox::activated, this, [this] { Search(); });
  speed_button2->setMouseTracking(true);
  speed_button2->installEventFilter(this);
}

void SearchBoxWiring::Search() {
  if (searched_) return;  // Enter on a listed text raises both signals
  searched_ = true;
  QTimer::singleShot(0, this, [this] { searched_ = false; });
  model_.SearchKeyword();
}

bool SearchBoxWiring::eventFilter(QObject* watched, QEvent* event) {
  if (watched == speed_button2_ && event->type() == QEvent::MouseMove) model_.GoWord();
  return QObject::eventFilter(watched, event);
}

}  // namespace vorlane
