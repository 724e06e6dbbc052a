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
    LoadExtensions(page.extensions, rules.ig_ex_bo, rules.ig_ex);
    LoadGroup(page.words, rules.ig_word_bo, rules.ig_word);
    LoadGroup(page.urls, rules.ig_url_bo, rules.ig_url);
  }
  LoadGroup(form.required_urls, source.filters.nes_url_bo, source.filters.nes_url);
  form.rss = source.rss;
  form.prefetch_on = source.prefetch.Saki_ok_bo;
  form.pages_only = source.prefetch.Saki_noex_bo;
  form.prefetch_threads = std::clamp(source.prefetch.Saki_th, kMinThreads, kMaxThreads);
  form.prefetch_window = std::clamp(source.prefetch.Saki_window, kMinWindow, kMaxWindow);
  form.list_font = std::clamp(source.list_font, kMinFont, kMaxFont);
  form.session_restore = source.session_restore;
}

SettingsFormResult StoreSettingsForm(const SettingsForm& form,
                                     const std::filesystem::path& moonlist_file) {
  std::string file;
  for (const std::string& line : form.moonlist) file += line + "\r\n";
  // The form goes on as before when the file cannot be written; the log keeps the fault.
  if (!common::WriteFileAtomic(moonlist_file, file)) {
    platform::WriteFailure(nullptr, "settings form", "cannot write " + moonlist_file.string());
  }

  SettingsFormResult result;
  for (int i = 0; i < 3; ++i) {
    const SettingsForm::ListPage& page = form.lists[static_cast<std::size_t>(i)];
    AvoidRules& rules = result.filters.lists[static_cast<std::size_t>(i)];
    rules.ig_ex = common::ReadCommaText(page.extensions.text);
    rules.ig_ex_bo = page.extensions.on;
    rules.ig_word = page.words.lines;
    rules.ig_word_bo = page.words.on;
    rules.ig_url = page.urls.lines;
    rules.ig_url_bo = page.urls.on;
  }
  result.filters.nes_url = form.required_urls.lines;
  result.filters.nes_url_bo = form.required_urls.on;
  result.rss = form.rss;
  result.prefetch.Saki_ok_bo = form.prefetch_on;
  result.prefetch.Saki_noex_bo = form.pages_only;
  result.prefetch.Saki_th = std::clamp(form.prefetch_threads, kMinThreads, kMaxThreads);
  result.prefetch.Saki_window = std::clamp(form.prefetch_window, kMinWindow, kMaxWindow);
  result.list_font = std::clamp(form.list_font, kMinFont, kMaxFont);
  result.session_restore = form.session_restore;
  return result;
}

}  // namespace vorlane
