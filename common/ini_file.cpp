#include "common/ini_file.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "common/cp932_text.h"
#include "common/file_io.h"

namespace common {
namespace {

// Blanks and tabs around names and values are not part of them.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A value must stay on its line: a line break inside it would split the file's structure.
std::string OneLine(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    if (c != '\r' && c != '\n') out += c;
  }
  return out;
}

// An integer as the profile readers accept it: optional sign, decimal, or hex after "0x"/"$".
std::optional<int> ParseInteger(std::string_view text) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.size() > 1 && text[0] == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (negative) value = -value;
  if (base == 16 && !negative && value > 0x7FFFFFFFLL && value <= 0xFFFFFFFFLL) {
    value = static_cast<int>(static_cast<unsigned int>(value));  // hex spells the bit pattern
  }
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return;
  auto text = ReadWholeFile(path_);
  if (!text) {
    loaded_ok_ = false;
    return;
  }
  Parse(*text);
}

void IniFile::Parse(std::string_view text) {
  Section* current = nullptr;
  while (!text.empty()) {
    std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty()) continue;
    if (trimmed.front() == '[') {
      std::size_t close = trimmed.find(']');
      std::string_view name = TrimBlanks(
          trimmed.substr(1, close == std::string_view::npos ? trimmed.size() - 1 : close - 1));
      current = FindSection(name);
      if (!current) {
        sections_.push_back({std::string(name), {}});
        current = &sections_.back();
      }
      continue;
    }
    if (!current) continue;  // lines before the first section belong to nothing
    std::size_t eq = trimmed.find('=');
    if (trimmed.front() == ';' || eq == std::string_view::npos) {
      current->entries.push_back({std::string(), std::string(line)});  // kept as written
      continue;
    }
    current->entries.push_back({std::string(TrimBlanks(trimmed.substr(0, eq))),
                                std::string(TrimBlanks(trimmed.substr(eq + 1)))});
  }
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  for (const Section& s : sections_) {
    if (SameTextNoCase(s.name, name)) return &s;
  }
  return nullptr;
}

IniFile::Section* IniFile::FindSection(std::string_view name) {
  return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

const IniFile::Entry* IniFile::FindEntry(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (!s || key.empty()) return nullptr;
  for (const Entry& e : s->entries) {
    if (!e.key.empty() && SameTextNoCase(e.key, key)) return &e;
  }
  return nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view default_value) const {
  const Entry* e = FindEntry(section, key);
  std::string_view value = e ? std::string_view(e->value) : default_value;
  // Cut at a character boundary so that no lone lead byte is left at the end.
  return CutBytes(value, kMaxValueBytes);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int default_value) const {
  const Entry* e = FindEntry(section, key);
  if (!e) return default_value;
  return ParseInteger(e->value).value_or(default_value);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool default_value) const {
  return ReadInteger(section, key, default_value ? 1 : 0) != 0;
}

bool IniFile::SectionExists(std::string_view section) const {
  return FindSection(section) != nullptr;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindEntry(section, key) != nullptr;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* s = FindSection(section)) {
    for (const Entry& e : s->entries) {
      if (!e.key.empty()) keys.push_back(e.key);
    }
  }
  return keys;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Section* s = FindSection(section);
  if (!s) {
    sections_.push_back({std::string(TrimBlanks(section)), {}});
    s = &sections_.back();
  }
  std::string clean = OneLine(TrimBlanks(value));
  for (Entry& e : s->entries) {
    if (!e.key.empty() && SameTextNoCase(e.key, key)) {
      e.value = std::move(clean);
      return;
    }
  }
  s->entries.push_back({std::string(TrimBlanks(key)), std::move(clean)});
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::EraseSection(std::string_view section) {
  std::erase_if(sections_, [&](const Section& s) { return SameTextNoCase(s.name, section); });
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  if (Section* s = FindSection(section)) {
    std::erase_if(s->entries,
                  [&](const Entry& e) { return !e.key.empty() && SameTextNoCase(e.key, key); });
  }
}

bool IniFile::Save() const {
  std::string out;
  for (const Section& s : sections_) {
    out += '[';
    out += s.name;
    out += "]\r\n";
    for (const Entry& e : s.entries) {
      if (e.key.empty()) {
        out += e.value;
      } else {
        out += e.key;
        out += '=';
        out += e.value;
      }
      out += "\r\n";
    }
  }
  return WriteFileAtomic(path_, out);
}

}  // namespace common
