#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "common/comma_text.h"
#include "common/home_relative.h"
#include "common/ini_file.h"

namespace common {

// How a key's value is stored in a profile file.
enum class IniForm {
  kText,         // the text as it is
  kHomePath,     // a path or file:// address, stored relative to the home when inside it
  kInteger,      // decimal; a value that is not a number leaves the default
  kBool,         // written 1/0, read as any non-zero integer
  kCommaText,    // a list as comma text
  kHistoryList,  // a list written as comma text and read back by the history rule
};

// Inclusive bounds of an integer key; a value read outside them is moved to the nearer bound.
struct IniRange {
  int min;
  int max;
  int Clamp(int value) const { return value < min ? min : (value > max ? max : value); }
};

// The keys of one settings slice in one section, in writing order: each key's name, stored form
// and where its value lives in the slice. The default of a key is the value the slice holds when
// reading starts (its member initializer): a missing key, or an integer that is not a number,
// leaves it. One table drives both reading and writing, so the two cannot drift apart. A value
// type; build tables once and share them read-only.
template <class Slice>
class IniKeyTable {
 public:
  template <class Field>
  using Accessor = std::function<Field&(Slice&)>;
  using Value = std::variant<Accessor<std::string>, Accessor<int>, Accessor<bool>,
                             Accessor<std::vector<std::string>>>;
  struct Key {
    std::string name;
    IniForm form;
    Value at;
    std::optional<IniRange> range;  // integers only
  };

  // An accessor is a member pointer (&Slice::Mail) or a function returning the field.
  IniKeyTable& Text(std::string name, Accessor<std::string> at) {
    return Add({std::move(name), IniForm::kText, std::move(at), {}});
  }
  IniKeyTable& HomePath(std::string name, Accessor<std::string> at) {
    return Add({std::move(name), IniForm::kHomePath, std::move(at), {}});
  }
  IniKeyTable& Integer(std::string name, Accessor<int> at,
                       std::optional<IniRange> range = std::nullopt) {
    return Add({std::move(name), IniForm::kInteger, std::move(at), range});
  }
  IniKeyTable& Bool(std::string name, Accessor<bool> at) {
    return Add({std::move(name), IniForm::kBool, std::move(at), {}});
  }
  IniKeyTable& CommaText(std::string name, Accessor<std::vector<std::string>> at) {
    return Add({std::move(name), IniForm::kCommaText, std::move(at), {}});
  }
  IniKeyTable& HistoryList(std::string name, Accessor<std::vector<std::string>> at) {
    return Add({std::move(name), IniForm::kHistoryList, std::move(at), {}});
  }
  // Every key of `part`, each prefixed with `prefix`, reaching its slice through `to_part`.
  template <class Part>
  IniKeyTable& Include(const IniKeyTable<Part>& part, std::type_identity_t<Accessor<Part>> to_part,
                       std::string_view prefix = {}) {
    for (const auto& key : part.Keys()) {
      Value at = std::visit(
          [&](const auto& inner) -> Value {
            using Field = std::remove_reference_t<decltype(inner(std::declval<Part&>()))>;
            return Accessor<Field>(
                [inner, to_part](Slice& slice) -> Field& { return inner(to_part(slice)); });
          },
          key.at);
      Add({std::string(prefix) + key.name, key.form, std::move(at), key.range});
    }
    return *this;
  }

  const std::vector<Key>& Keys() const { return keys_; }
  const Key* Find(std::string_view name) const {
    for (const Key& key : keys_) {
      if (key.name == name) return &key;
    }
    return nullptr;
  }

  // The same keys in the order of `names`; every key must be named exactly once (a table that
  // the file's key order does not cover is a programming error).
  IniKeyTable Ordered(const std::vector<std::string_view>& names) const {
    IniKeyTable ordered;
    for (std::string_view name : names) {
      const Key* key = Find(name);
      if (!key) throw std::logic_error("no settings key " + std::string(name));
      ordered.Add(*key);
    }
    if (ordered.keys_.size() != keys_.size()) {
      throw std::logic_error("settings keys left out of their section's order");
    }
    return ordered;
  }

  // `home` is the folder that kHomePath values are stored relative to.
  void Read(const IniFile& ini, std::string_view section, Slice& slice,
            const std::filesystem::path& home = {}) const {
    for (const Key& key : keys_) {
      std::visit([&](const auto& at) { ReadValue(ini, section, key, home, at(slice)); }, key.at);
    }
  }
  void Write(IniFile& ini, std::string_view section, Slice slice,
             const std::filesystem::path& home = {}) const {
    // `slice` is a copy: the accessors hand out writable references.
    for (const Key& key : keys_) {
      std::visit([&](const auto& at) { WriteValue(ini, section, key, home, at(slice)); }, key.at);
    }
  }

 private:
  IniKeyTable& Add(Key key) {
    if (!names_.insert(key.name).second) throw std::logic_error("settings key twice: " + key.name);
    keys_.push_back(std::move(key));
    return *this;
  }

  static void ReadValue(const IniFile& ini, std::string_view section, const Key& key,
                        const std::filesystem::path& home, std::string& value) {
    if (!ini.ValueExists(section, key.name)) return;
    const std::string text = ini.ReadString(section, key.name, "");
    value = key.form == IniForm::kHomePath ? FromHomeRelative(text, home) : text;
  }
  static void ReadValue(const IniFile& ini, std::string_view section, const Key& key,
                        const std::filesystem::path& /*home*/, int& value) {
    value = ini.ReadInteger(section, key.name, value);
    if (key.range) value = key.range->Clamp(value);
  }
  static void ReadValue(const IniFile& ini, std::string_view section, const Key& key,
                        const std::filesystem::path& /*home*/, bool& value) {
    value = ini.ReadBool(section, key.name, value);
  }
  static void ReadValue(const IniFile& ini, std::string_view section, const Key& key,
                        const std::filesystem::path& /*home*/, std::vector<std::string>& value) {
    if (!ini.ValueExists(section, key.name)) return;
    const std::string text = ini.ReadString(section, key.name, "");
    value = key.form == IniForm::kHistoryList ? ReadHistoryList(text) : ReadCommaText(text);
  }

  static void WriteValue(IniFile& ini, std::string_view section, const Key& key,
                         const std::filesystem::path& home, const std::string& value) {
    ini.WriteString(section, key.name,
                    key.form == IniForm::kHomePath ? ToHomeRelative(value, home) : value);
  }
  static void WriteValue(IniFile& ini, std::string_view section, const Key& key,
                         const std::filesystem::path& /*home*/, int value) {
    ini.WriteInteger(section, key.name, value);
  }
  static void WriteValue(IniFile& ini, std::string_view section, const Key& key,
                         const std::filesystem::path& /*home*/, bool value) {
    ini.WriteBool(section, key.name, value);
  }
  static void WriteValue(IniFile& ini, std::string_view section, const Key& key,
                         const std::filesystem::path& /*home*/,
                         const std::vector<std::string>& value) {
    ini.WriteString(section, key.name, WriteCommaText(value));
  }

  std::vector<Key> keys_;
  std::set<std::string, std::less<>> names_;
};

}  // namespace common
