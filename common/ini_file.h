#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_io.h"

namespace common {

// A profile (INI) file, with the semantics both programs' settings rely on: section and key
// names without regard to case, and without the blanks around them; a missing file or key gives
// the default; a value is read whole, without the blanks and tabs around it; an integer that is
// not a number gives the default; booleans are written 1/0 and read as any non-zero integer;
// writing a key keeps every other section and key. Content is CP932 with CR LF line ends.
// Values are CP932 text, written as given but for line breaks, which are dropped.
//
// Reading memory after a write gives what reading the saved file gives. Names that could not
// be read back as written are refused: a write to them does nothing and a read gives the
// default (a section name with a line break; a key that is empty, holds "=" or a line break,
// or starts with "[" or ";"). A line whose key is empty ("=x") is kept as written, like a
// comment.
//
// The file is read once by the constructor; writes change memory until Save(), which replaces
// the file atomically. Not thread-safe: one owner at a time.
class IniFile {
 public:
  explicit IniFile(std::filesystem::path path);

  const std::filesystem::path& Path() const { return path_; }
  // False when the file existed but could not be read.
  bool LoadedOk() const { return loaded_ok_; }

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;
  int ReadInteger(std::string_view section, std::string_view key, int default_value) const;
  bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  // The key names of a section, in file order.
  std::vector<std::string> ReadSection(std::string_view section) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);

  // Writes the whole file atomically, with `access` from the moment it is created. False on
  // failure; the file on disk is then unchanged.
  [[nodiscard]] bool Save(FileAccess access = FileAccess::kUsual) const;

 private:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  const Section* FindSection(std::string_view name) const;
  Section* FindSection(std::string_view name);
  const Entry* FindEntry(std::string_view section, std::string_view key) const;
  void Parse(std::string_view text);

  std::filesystem::path path_;
  std::vector<Section> sections_;
  bool loaded_ok_ = true;
};

}  // namespace common
