#pragma once

#include <memory>
#include <string>

#include "common/codeset.h"
#include "crawler/crawl/support/crawl_fixture.h"
#include "crawler/story/story_teller.h"
#include "crawler/story/support/recording_pane.h"

namespace zarn {

// The crawl fixture with the real story told into a recording pane: the driver's narration is
// the story teller. The pane's text is read back as UTF-8.
class StoryFixture : public CrawlFixture {
 protected:
  StoryFixture() {
    // The driver again, now telling the story.
    auto driver = std::make_unique<CrawlDriver>(
        CrawlDriverServices{*window_, ui_, dialogs_, relay_, random_, Now}, &neighbours_);
    workers_ = std::make_unique<FakeChainWorkers>(driver->state());
    driver_ = std::move(driver);
    driver_->SetWorkers(workers_.get());
    window_->SetSeams({driver_.get(), &other_parts_, &other_parts_, &other_parts_});
    teller_ = std::make_unique<StoryTeller>(
        StoryServices{pane_, *window_, driver_->state(), random_, clock_, Now});
    relay_.Attach(teller_.get());
    prologue_ = Text();
  }

  static common::DateTime Now() { return common::EncodeDateTime(2026, 12, 22, 10, 20, 30); }

  // The pane's text in UTF-8 with "\n" line breaks.
  std::string Text() const {
    std::string text = common::Cp932ToUtf8(pane_.text);
    std::erase(text, '\r');
    return text;
  }
  // What was told since the prologue.
  std::string Told() const { return Text().substr(prologue_.size()); }

  RecordingPane pane_;
  NarrationRelay relay_;
  std::unique_ptr<StoryTeller> teller_;
  std::string prologue_;
};

}  // namespace zarn
