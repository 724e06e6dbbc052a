#include "crawler/story/ui/story_pane_view.h"

#include <QEvent>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/qt/qt_text.h"

namespace zarn {
namespace {

// Keeps the caret's line in view when the pane is laid out anew: the prologue is told before
// the window is shown, and the splitters size the pane only afterwards.
class CaretKeeper : public QObject {
 public:
  explicit CaretKeeper(QPlainTextEdit* memo) : QObject(memo), memo_(memo) {
    memo->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
      memo_->ensureCursorVisible();
    }
    return false;
  }

 private:
  QPlainTextEdit* memo_;
};

}  // namespace

StoryPaneView::StoryPaneView(QPlainTextEdit* memo) : memo_(memo) {
  if (!memo_) return;
  new CaretKeeper(memo_);
  memo_->setReadOnly(true);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setUndoRedoEnabled(false);  // the pane only grows: no undo history to keep
  QPalette palette = memo_->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  memo_->setPalette(palette);
}

void StoryPaneView::Append(const std::string& text) {
  if (!memo_ || text.empty()) return;
  QString chunk = platform::QStringFromCp932(text);
  chunk.remove(QLatin1Char('\r'));
  QTextCursor end(memo_->document());
  end.movePosition(QTextCursor::End);
  end.insertText(chunk);
}

void StoryPaneView::Scroll() {
  if (!memo_) return;
  QTextCursor caret(memo_->document()->lastBlock());
  caret.movePosition(QTextCursor::StartOfBlock);
  memo_->setTextCursor(caret);
  memo_->ensureCursorVisible();
}

void ShowKeywordMemo(QPlainTextEdit* memo, KeywordMemo& model) {
  if (!memo) return;
  QPointer<QPlainTextEdit> target(memo);
  model.SetListener([target, &model] {
    if (!target) return;
    QStringList lines;
    for (const std::string& line : model.Lines()) lines << platform::QStringFromCp932(line);
    target->setPlainText(lines.join(QLatin1Char('\n')));
  });
}

}  // namespace zarn
