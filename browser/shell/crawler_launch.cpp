#include "browser/shell/crawler_launch.h"

#include <filesystem>
#include <system_error>

#include "browser/core/command_ids.h"
#include "browser/lists/top_row.h"
#include "common/cp932_text.h"
#include "common/file_io.h"
#include "common/handoff_names.h"
#include "common/sj.h"

namespace vorlane {
namespace {

// With kStartPolls the wait comes to 5501 * 10 = 55,010 ms, plus whatever time the processed
// events take.
constexpr int kPollPauseMs = 10;
constexpr int kBeforeCloseMs = 20;

// A list and the column of its addresses.
struct AddressColumn {
  const ListModel& list;
  int column;
};

bool IsFile(const std::string& cp932_path) {
  // The error_code overload reports a failed lookup as "not a file" instead of throwing.
  std::error_code ec;
  return !cp932_path.empty() &&
         std::filesystem::is_regular_file(common::PathFromCp932(cp932_path), ec);
}

}  // namespace

CrawlerLaunch::CrawlerLaunch(CrawlerLaunchServices services) : services_(services) {
  CommandTable& commands = services_.model.Commands();
  commands.SetHandler(cmd::kTopToCrawler, [this] { SendToCrawler(ListId::kTop); });
  commands.SetHandler(cmd::kMidToCrawler, [this] { SendToCrawler(ListId::kMid); });
  commands.SetHandler(cmd::kBtmToCrawler, [this] { SendToCrawler(ListId::kBtm); });
}

bool CrawlerLaunch::StillHere(const common::LivenessWatch& watch) const {
  // The watch is asked first: once it reports the end, services_ is not read.
  return watch.Alive() && !services_.model.Destroyed();
}

std::optional<std::string> CrawlerLaunch::LocateCrawler() {
  const std::string& stored = services_.model.CurrentSettings().shell.crawler_path;
  if (IsFile(stored)) return stored;
  // OpenDialog2.
  const auto chosen = services_.dialogs.ChooseOpenFile(
      common::Sj("zarnの指定"), common::PathFromCp932(stored).parent_path(),
      std::string(kProgramFileName) + " (" + kProgramFileName + ")");
  if (!chosen) return std::nullopt;
  services_.model.SetZarnpass(common::PathToCp932(*chosen));
  return services_.model.CurrentSettings().shell.crawler_path;
}

void CrawlerLaunch::SendToCrawler(ListId source) {
  const common::LivenessWatch watch = liveness_.Watch();
  const std::optional<std::string> located = LocateCrawler();
  if (!located) return;
  const std::filesystem::path program = common::PathFromCp932(*located);
  // Another program stored in its place is never started.
  if (program.filename() != kProgramFileName || !IsFile(*located)) return;

  platform::HandoffClient& handoff = services_.handoff;
  const std::string service = common::HandoffServiceName(program);
  if (!handoff.ServerListens(service)) {
    services_.shell.StartProgram(program, {});
    for (int poll = 0; poll < kStartPolls && !handoff.ServerListens(service); ++poll) {
      services_.ui.Pause(kPollPauseMs);
      services_.ui.ProcessEvents();
      if (!StillHere(watch)) return;
    }
  }

  const std::optional<std::string> addresses = AddressText(source, watch);
  if (!addresses) return;
  std::unique_ptr<platform::HandoffConversation> conversation =
      handoff.Open(service, std::string(common::kHandoffTopic));
  if (!conversation) return;
  conversation->Poke(std::string(common::kHandoffAddressItem), *addresses);
  conversation->Poke(std::string(common::kHandoffWordsItem), services_.model.KeywordBox().Text());
  services_.ui.Pause(kBeforeCloseMs);
}

std::optional<std::string> CrawlerLaunch::AddressText(ListId source,
                                                      const common::LivenessWatch& watch) {
  UrlLists& lists = services_.model.Lists();
  const auto [list, column] = source == ListId::kTop   ? AddressColumn{lists.top, kTopUrl}
                              : source == ListId::kMid ? AddressColumn{lists.mid, kMidUrl}
                                                       : AddressColumn{lists.btm, kBtmUrl};
  std::string text;
  // The row count is read again after each row: the events may have changed the list.
  for (std::size_t row = 0; row < list.RowCount(); ++row) {
    // The address is used before events run, because they may change the list that this reference
    // points into.
    const std::string& address = list.Cell(row, column);
    if (common::ContainsNoCase(address, "http")) text.append(address).push_back(',');
    services_.ui.ProcessEvents();
    if (!StillHere(watch)) return std::nullopt;
  }
  // Rows "HTTP-a", "b" and "xhttp" give "HTTP-a,xhttp,". Without a match the text is empty but
  // still a value, so it is sent.
  return text;
}

}  // namespace vorlane
