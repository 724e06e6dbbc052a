#include "browser/shell/session_file.h"

#include <charconv>

namespace vorlane {

namespace {

constexpr std::string_view kFormatLine = "vorlane session 1";
constexpr std::string_view kListNames[] = {"top", "mid", "btm"};

void AppendEscaped(std::string& out, std::string_view cell) {
  for (char c : cell) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
    }
  }
}

std::string Unescaped(std::string_view cell) {
  std::string out;
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\' || i + 1 == cell.size()) {
      out += cell[i];
      continue;
    }
    const char next = cell[++i];
    out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

}  // namespace

std::string WriteSession(const SessionSnapshot& session) {
  std::string out(kFormatLine);
  out += "\npage\t";
  AppendEscaped(out, session.open_page);
  out += '\n';
  for (std::size_t l = 0; l < session.lists.size(); ++l) {
    const SessionSnapshot::List& list = session.lists[l];
    out += "list\t";
    out += kListNames[l];
    out += '\t';
    out += list.selected ? std::to_string(*list.selected) : std::string("-");
    out += '\n';
    for (const std::vector<std::string>& row : list.rows) {
      out += "row";
      for (const std::string& cell : row) {
        out += '\t';
        AppendEscaped(out, cell);
      }
      out += '\n';
    }
  }
  out += "end\n";
  return out;
}

std::optional<SessionSnapshot> ReadSession(std::string_view text) {
  if (!text.starts_with(kFormatLine)) return std::nullopt;
  SessionSnapshot session;
  SessionSnapshot::List* list = nullptr;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // A last line without its line break was cut short by a failed write: it is left out.
    if (end == std::string_view::npos) break;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    const std::vector<std::string_view> f = Fields(line);
    if (f[0] == "page" && f.size() == 2) {
      session.open_page = Unescaped(f[1]);
    } else if (f[0] == "list" && f.size() == 3) {
      list = nullptr;
      for (std::size_t l = 0; l < 3; ++l) {
        if (f[1] == kListNames[l]) list = &session.lists[l];
      }
      if (list && f[2] != "-") {
        std::size_t row = 0;
        const auto [ptr, error] = std::from_chars(f[2].data(), f[2].data() + f[2].size(), row);
        if (error == std::errc() && ptr == f[2].data() + f[2].size()) list->selected = row;
      }
    } else if (f[0] == "row" && list) {
      std::vector<std::string> cells;
      for (std::size_t i = 1; i < f.size(); ++i) cells.push_back(Unescaped(f[i]));
      list->rows.push_back(std::move(cells));
    }
  }
  for (SessionSnapshot::List& l : session.lists) {
    if (l.selected && *l.selected >= l.rows.size()) l.selected.reset();
  }
  return session;
}

}  // namespace vorlane
