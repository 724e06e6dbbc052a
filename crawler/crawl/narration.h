#pragma once

namespace zarn {

// The story pane's teller, as the crawl sees it: which story slot or battle line is told
// when. The texts themselves (and what they fill in) belong to the story. UI thread only; the
// crawl does not own it.
class Narration {
 public:
  virtual ~Narration() = default;
  // Serifu: a line break and the text of story slot `slot` (1..5, 11..24; others tell the
  // fallback text).
  virtual void TellStory(int slot) = 0;
  // Serifu3: a line break and one battle line chosen at random.
  virtual void TellBattleLine() = 0;
  // Ending: the credits.
  virtual void PlayCredits() = 0;
  // Lines the story pane holds now (the openings depend on it).
  virtual int StoryLineCount() const = 0;
};

// Tells nothing; the pane holds only its prologue. For a program without the story.
class SilentNarration : public Narration {
 public:
  void TellStory(int) override {}
  void TellBattleLine() override {}
  void PlayCredits() override {}
  int StoryLineCount() const override { return 95; }
};

// Stands in for the story until it is built (the story pane exists only once the window does),
// then forwards to it. Tells nothing before. UI thread only; the story is not owned.
class NarrationRelay : public Narration {
 public:
  void Attach(Narration* story) { story_ = story ? story : &silent_; }
  void TellStory(int slot) override { story_->TellStory(slot); }
  void TellBattleLine() override { story_->TellBattleLine(); }
  void PlayCredits() override { story_->PlayCredits(); }
  int StoryLineCount() const override { return story_->StoryLineCount(); }

 private:
  SilentNarration silent_;
  Narration* story_ = &silent_;
};

}  // namespace zarn
