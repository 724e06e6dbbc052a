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

// An integer as the profile readers accept it: one optional sign, then decimal digits or hex
// digits after "0x"/"$". Nothing else: no second sign, no sign after the hex prefix.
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
  // An unsigned target takes digits only, so a sign here is not a number.
  std::uint64_t magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (negative) {
    if (magnitude > 0x80000000ULL) return std::nullopt;
    return static_cast<int>(-static_cast<std::int64_t>(magnitude));
  }
  if (base == 16 && magnitude <= 0xFFFFFFFFULL) {
    return static_cast<int>(static_cast<std::uint32_t>(magnitude));  // hex spells the bit pattern
  }
  if (magnitude > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
  return static_cast<int>(magnitude);
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// A section name as stored: without the blanks around it. nullopt for a name that could not be
// read back from the file.
std::optional<std::string_view> SectionName(std::string_view name) {
  name = TrimBlanks(name);
  if (HasLineBreak(name)) return std::nullopt;
  return name;
}

// A key name as stored: without the blanks around it. nullopt for a key that a line of the file
// could not hold: empty, with "=" or a line break, or read as a section header or a comment.
std::optional<std::string_view> KeyName(std::string_view key) {
  key = TrimBlanks(key);
  if (key.empty() || key.front() == '[' || key.front() == ';' ||
      key.find('=') != std::string_view::npos || HasLineBreak(key)) {
    return std::nullopt;
  }
  return key;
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
      // The name runs to the last "]", so a name that holds "]" reads back as written.
      std::size_t close = trimmed.rfind(']');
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
    std::string_view key = TrimBlanks(trimmed.substr(0, eq));
    if (trimmed.front() == ';' || eq == std::string_view::npos || key.empty()) {
      current->entries.push_back({std::string(), std::string(line)});  // kept as written
      continue;
    }
    // The value is kept as written, blanks too; reads drop the blanks around it.
    current->entries.push_back({std::string(key), std::string(trimmed.substr(eq + 1))});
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
  std::optional<std::string_view> section_name = SectionName(section);
  std::optional<std::string_view> key_name = KeyName(key);
  if (!section_name || !key_name) return nullptr;
  const Section* s = FindSection(*section_name);
  if (!s) return nullptr;
  for (const Entry& e : s->entries) {
    if (!e.key.empty() && SameTextNoCase(e.key, *key_name)) return &e;
  }
  return nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view default_value) const {
  const Entry* e = FindEntry(section, key);
  return std::string(e ? TrimBlanks(e->value) : default_value);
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
  std::optional<std::string_view> name = SectionName(section);
  return name && FindSection(*name) != nullptr;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindEntry(section, key) != nullptr;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  std::optional<std::string_view> name = SectionName(section);
  if (const Section* s = name ? FindSection(*name) : nullptr) {
    for (const Entry& e : s->entries) {
      if (!e.key.empty()) keys.push_back(e.key);
    }
  }
  return keys;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  std::optional<std::string_view> section_name = SectionName(section);
  std::optional<std::string_view> key_name = KeyName(key);
  if (!section_name || !key_name) return;
  Section* s = FindSection(*section_name);
  if (!s) {
    sections_.push_back({std::string(*section_name), {}});
    s = &sections_.back();
  }
  std::string line_value = OneLine(value);
  for (Entry& e : s->entries) {
    if (!e.key.empty() && SameTextNoCase(e.key, *key_name)) {
      e.value = std::move(line_value);
      return;
    }
  }
  s->entries.push_back({std::string(*key_name), std::move(line_value)});
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::EraseSection(std::string_view section) {
  std::optional<std::string_view> name = SectionName(section);
  if (!name) return;
  std::erase_if(sections_, [&](const Section& s) { return SameTextNoCase(s.name, *name); });
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  std::optional<std::string_view> section_name = SectionName(section);
  std::optional<std::string_view> key_name = KeyName(key);
  if (!section_name || !key_name) return;
  if (Section* s = FindSection(*section_name)) {
    std::erase_if(s->entries, [&](const Entry& e) {
      return !e.key.empty() && SameTextNoCase(e.key, *key_name);
    });
  }
}

bool IniFile::Save(FileAccess access) const {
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
  return WriteFileAtomic(path_, out, access);
}

}  // namespace common
