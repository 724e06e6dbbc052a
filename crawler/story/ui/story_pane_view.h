#pragma once

#include <QPlainTextEdit>
#include <QPointer>

#include "crawler/story/keyword_memo.h"
#include "crawler/story/story_pane.h"

namespace zarn {

// The story pane on the window's Memo1: read-only, white, both scroll bars, no wrapping. Text
// goes in at the end through one cursor, so appending costs the same however long the pane
// has grown. The widget is not owned; once it is gone the pane keeps nothing. UI thread only.
class StoryPaneView : public StoryPane {
 public:
  explicit StoryPaneView(QPlainTextEdit* memo);
  void Append(const std::string& text) override;
  void Scroll() override;

 private:
  QPointer<QPlainTextEdit> memo_;
};

// Shows the keyword memo's lines in Memo4 whenever they are replaced.
void ShowKeywordMemo(QPlainTextEdit* memo, KeywordMemo& model);

}  // namespace zarn
