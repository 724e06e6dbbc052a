#pragma once

#include <cstdint>
#include <vector>

#include "browser/core/command_table.h"
#include "browser/core/history_box_model.h"
#include "browser/core/window_input.h"
#include "browser/harvest/harvest_settings.h"
#include "browser/harvest/link_getth.h"
#include "browser/lists/list_filter.h"
#include "browser/lists/list_model.h"
#include "browser/lists/navigation/list_navigation_host.h"
#include "browser/pages/page_windows.h"
#include "common/codeset.h"
#include "common/liveness.h"
#include "platform/background_task.h"
#include "platform/ui_thread.h"

namespace vorlane {

// `AddLinkRow` for a batch: each kept link a row of the Btm list (its position as the ID, its
// type, address and anchor text), copied into the cells the list keeps spare.
void AppendBtmRows(ListModel& btm, const std::vector<HarvestedLink>& links);

// The link harvest of the main window: `HarvestActivePage` ("Get", F2) reads the active page's
// source and starts the `LinkGetth` worker on it; the worker's kept links reach the Btm list
// through `AppendBtmRows` in batches, then `HarvestDone` and `HarvestFinished` run. At most one
// harvest runs; a new "Get" stops the running one (`StopHarvest`) and starts on a cleared list. UI
// thread only; the worker reaches this object only through synchronised calls that check it still
// exists and that their harvest is still the current one. Everything given to it outlives it.
class LinkHarvest {
 public:
  struct Parts {
    CommandTable& commands;
    ListModel& btm;
    PageWindows& pages;
    const HarvestSettings& settings;  // CheckBox2-CheckBox4 as the model keeps them
    HistoryBoxModel& link_word_box;   // ComboBox5
    const ListFilter& filter;         // the Btm list's avoid lists
    ListNavigationHost& lists;        // the Btm list scrolled to its first row
    WindowInput& window;              // off while the page source is read
    platform::UiThread& ui;
    platform::BackgroundTasks& tasks;             // the harvest's worker registry
    platform::FailureLog* failure_log = nullptr;  // a failed scan; null: standard error
  };
  explicit LinkHarvest(Parts parts);

  void HarvestActivePage();
  // The harvest thread ended: `Button5` enabled again, the running flag cleared.
  void HarvestFinished();
  // Stops a running harvest; its rows not yet added are dropped.
  void StopHarvest();

  bool Running() const { return running_; }
  bool ReadingSource() const { return reading_source_; }

  // The end of the scan, on the UI thread.
  void HarvestDone();

 private:
  HarvestJob NewJob(std::string page_url, std::string source) const;
  void Start(HarvestJob job);
  void SourceRead(std::uint64_t harvest, std::string page_url, std::string source,
                  common::CodeSet code_set);

  Parts p_;
  bool running_ = false;         // the harvest-running flag
  bool reading_source_ = false;  // a page source is being read for a harvest
  std::uint64_t current_ = 0;    // the harvest whose rows the list takes
  common::Liveness liveness_;
};

}  // namespace vorlane
