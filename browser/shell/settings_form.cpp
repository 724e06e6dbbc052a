#include "browser/shell/settings_form.h"

#include <algorithm>

#include "common/comma_text.h"
#include "common/file_io.h"
#include "platform/failure_log.h"

namespace vorlane {
namespace {

constexpr int kMinThreads = 1;
constexpr int kMaxThreads = 15;
constexpr int kMinWindow = 1;
constexpr int kMaxWindow = 100;
constexpr int kMinFont = 8;
constexpr int kMaxFont = 72;

// Fills the memo form of a group and leaves its text alone; LoadExtensions does the reverse.
void LoadGroup(SettingsForm::AvoidGroup& group, bool on, const std::vector<std::string>& entries) {
  group.on = on;
  group.lines = entries;
}

void LoadExtensions(SettingsForm::AvoidGroup& group, bool on,
                    const std::vector<std::string>& entries) {
  group.on = on;
  group.text = common::WriteCommaText(entries);
}

}  // namespace

void LoadSettingsForm(SettingsForm& form, const SettingsFormSource& source) {
  if (auto bytes = common::ReadWholeFile(source.moonlist_file)) form.moonlist = MemoLines(*bytes);
  for (int i = 0; i < 3; ++i) {
    const AvoidRules& rules = source.filters.lists[static_cast<std::size_t>(i)];
    SettingsForm::ListPage& page = form.lists[static_cast<std::size_t>(i)];
    LoadExtensions(page.extensions, rules.avoid_types_on, rules.avoid_types);
    LoadGroup(page.words, rules.avoid_words_on, rules.avoid_words);
    LoadGroup(page.urls, rules.avoid_urls_on, rules.avoid_urls);
  }
  LoadGroup(form.required_urls, source.filters.required_urls_on, source.filters.required_urls);
  form.rss = source.rss;
  form.prefetch_on = source.prefetch.enabled;
  form.pages_only = source.prefetch.pages_only;
  form.prefetch_threads = std::clamp(source.prefetch.extra_threads, kMinThreads, kMaxThreads);
  form.prefetch_window = std::clamp(source.prefetch.rows_ahead, kMinWindow, kMaxWindow);
  form.list_font = std::clamp(source.list_font, kMinFont, kMaxFont);
  form.session_restore = source.session_restore;
}

SettingsFormResult StoreSettingsForm(const SettingsForm& form,
                                     const std::filesystem::path& moonlist_file,
                                     platform::FailureLog* log) {
  std::string file;
  for (const std::string& line : form.moonlist) file += line + "\r\n";
  // The form goes on as before when the file cannot be written; the log keeps the fault.
  if (!common::WriteFileAtomic(moonlist_file, file)) {
    platform::WriteFailure(log, "settings form", "cannot write " + moonlist_file.string());
  }

  SettingsFormResult result;
  for (int i = 0; i < 3; ++i) {
    const SettingsForm::ListPage& page = form.lists[static_cast<std::size_t>(i)];
    AvoidRules& rules = result.filters.lists[static_cast<std::size_t>(i)];
    rules.avoid_types = common::ReadCommaText(page.extensions.text);
    rules.avoid_types_on = page.extensions.on;
    rules.avoid_words = page.words.lines;
    rules.avoid_words_on = page.words.on;
    rules.avoid_urls = page.urls.lines;
    rules.avoid_urls_on = page.urls.on;
  }
  result.filters.required_urls = form.required_urls.lines;
  result.filters.required_urls_on = form.required_urls.on;
  result.rss = form.rss;
  result.prefetch.enabled = form.prefetch_on;
  result.prefetch.pages_only = form.pages_only;
  result.prefetch.extra_threads = std::clamp(form.prefetch_threads, kMinThreads, kMaxThreads);
  result.prefetch.rows_ahead = std::clamp(form.prefetch_window, kMinWindow, kMaxWindow);
  result.list_font = std::clamp(form.list_font, kMinFont, kMaxFont);
  result.session_restore = form.session_restore;
  return result;
}

}  // namespace vorlane
