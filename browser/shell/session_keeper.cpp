#include "browser/shell/session_keeper.h"

#include <system_error>

#include "common/file_io.h"

namespace vorlane {

namespace {

std::array<ListModel*, 3> Models(UrlLists& lists) { return {&lists.top, &lists.mid, &lists.btm}; }

}  // namespace

SessionKeeper::SessionKeeper(SessionParts parts) : parts_(std::move(parts)) {}

SessionKeeper::~SessionKeeper() { Stop(); }

std::optional<SessionSnapshot> SessionKeeper::Load() const {
  const std::optional<std::string> text = common::ReadWholeFile(parts_.file);
  if (!text) return std::nullopt;
  return ReadSession(*text);
}

void SessionKeeper::Start() {
  if (timer_) return;
  parts_.lists.top.AddObserver(&top_mark_);
  parts_.lists.mid.AddObserver(&mid_mark_);
  parts_.lists.btm.AddObserver(&btm_mark_);
  changed_ = true;
  timer_ = parts_.clock.CreateTimer();
  timer_->SetInterval(kCheckEveryMs);
  timer_->SetCallback([this] { SaveIfChanged(); });
  timer_->SetEnabled(true);
}

void SessionKeeper::Stop() {
  if (!timer_) return;
  timer_->SetEnabled(false);
  timer_.reset();
  parts_.lists.top.RemoveObserver(&top_mark_);
  parts_.lists.mid.RemoveObserver(&mid_mark_);
  parts_.lists.btm.RemoveObserver(&btm_mark_);
}

void SessionKeeper::DocumentComplete(PageWindow&, const std::string&, bool) {
  if (timer_ && parts_.open_page() != written_page_) changed_ = true;
}

SessionSnapshot SessionKeeper::Snapshot() const {
  SessionSnapshot session;
  session.open_page = parts_.open_page();
  const std::array<ListModel*, 3> models = Models(parts_.lists);
  for (std::size_t l = 0; l < models.size(); ++l) {
    const ListModel& model = *models[l];
    SessionSnapshot::List& list = session.lists[l];
    list.rows.reserve(model.RowCount());
    for (std::size_t row = 0; row < model.RowCount(); ++row) list.rows.push_back(model.Row(row));
    list.selected = model.Selected();
  }
  return session;
}

bool SessionKeeper::SaveIfChanged() {
  if (!timer_ || !changed_) return true;
  const SessionSnapshot session = Snapshot();
  if (!common::WriteFileAtomic(parts_.file, WriteSession(session),
                               common::FileAccess::kOwnerOnly)) {
    if (!failing_) {
      parts_.log << "vorlane: セッションを書き込めません: " << parts_.file.string() << "\n";
    }
    failing_ = true;
    return false;
  }
  failing_ = false;
  changed_ = false;
  written_page_ = session.open_page;
  return true;
}

void SessionKeeper::Forget() {
  std::error_code error;
  std::filesystem::remove(parts_.file, error);
}

void RestoreLists(const SessionSnapshot& session, UrlLists& lists) {
  const std::array<ListModel*, 3> models = Models(lists);
  for (std::size_t l = 0; l < models.size(); ++l) {
    ListModel& model = *models[l];
    const SessionSnapshot::List& list = session.lists[l];
    for (const std::vector<std::string>& row : list.rows) model.Append(row);
    model.Select(list.selected);
  }
}

}  // namespace vorlane
