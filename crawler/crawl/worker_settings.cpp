#include "crawler/crawl/worker_settings.h"

#include "common/cp932_text.h"

namespace zarn {

WorkerProxy PickProxy(const ZarnSettings& settings, RandomSource& random) {
  if (!settings.use_proxy || settings.proxies.empty()) return {};
  const auto& lines = settings.proxies;
  // The check for an empty list above has to come first: it keeps the range given to Below above
  // zero and makes front() valid.
  std::string picked =
      lines[static_cast<std::size_t>(random.Below(static_cast<int>(lines.size())))];
  if (picked.empty()) picked = lines.front();
  const std::size_t first = picked.find(':');
  if (first == std::string::npos) return {};
  const std::size_t second = picked.find(':', first + 1);
  // For "host:8080:x" the colons are at 4 and 9, so the port is the 4 characters from 5, "8080".
  return {picked.substr(0, first),
          picked.substr(first + 1,
                        second == std::string::npos ? std::string::npos : second - first - 1)};
}

PageWorkerSettings MakePageWorkerSettings(const CrawlState& state, const ZarnSettings& settings,
                                          WorkerProxy proxy) {
  PageWorkerSettings s;
  s.folder_keyword = state.FolderKeyword;
  s.language_tag = state.LanguageTag;
  s.precision = settings.precision;
  s.page_timeout_ms = settings.page_timeout;
  s.tempo = settings.tempo;
  s.user_agent = settings.agent;
  s.proxy = std::move(proxy);
  s.extension_list = state.ExtensionList.ToVector();
  s.explanation = settings.explanation;
  s.chain_generation = state.RunningChains.Generation();
  return s;
}

DownloadWorkerSettings MakeDownloadWorkerSettings(const CrawlState& state,
                                                  const ZarnSettings& settings, WorkerProxy proxy) {
  DownloadWorkerSettings s;
  s.folder_keyword = state.FolderKeyword;
  for (std::size_t i = 0; i < settings.file_types.size(); ++i) {
    const FileTypeSetting& type = settings.file_types[i];
    s.min_sizes[i] = type.min_size;
    s.extensions[i] = common::LowerCase(type.extensions);
    s.collect[i] = type.collect;
  }
  s.max_size_bytes = static_cast<std::int64_t>(settings.max_size_mb) * 1000000;
  s.download_folder = state.DownloadFolder;
  s.simple_list = settings.simple_list;
  s.no_ftp = settings.no_ftp;
  s.download_timeout_ms = settings.download_timeout;
  s.busy_tries = settings.busy_tries;
  s.busy_wait_s = settings.busy_wait_s;
  s.tempo = settings.tempo;
  s.user_agent = settings.agent;
  s.proxy = std::move(proxy);
  return s;
}

}  // namespace zarn
