// CP932 text helpers and file names: a match never starts at a trail byte, cuts stay within
// their bounds, and a name made for a folder never leaves it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/cp932_text.h"
#include "common/file_io.h"
#include "common/text_helpers.h"
#include "fuzz/fuzz_input.h"

namespace {

// True when byte `at` of `text` starts a character (is no trail byte).
bool StartsCharacter(std::string_view text, std::size_t at) {
  for (std::size_t i = 0; i < text.size();) {
    if (i == at) return true;
    if (i > at) return false;
    i += common::IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
  }
  return at == text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::Parts(data, size, 3);
  // parts: a text, a text to find in it, what to put in its place.
  const std::string_view text = parts[0];
  const std::string_view needle = parts[1];
  const std::size_t found = common::FindNoCase(text, needle);
  if (found != std::string_view::npos) fuzz::Check(StartsCharacter(text, found));
  const std::size_t exact = common::FindSjis(text, needle);
  if (exact != std::string_view::npos) fuzz::Check(StartsCharacter(text, exact));
  common::ContainsNoCase(text, needle);
  common::ReplaceAllNoCase(text, needle, parts[2]);
  fuzz::Check(common::LowerCase(text).size() == text.size());
  fuzz::Check(common::UpperCase(text).size() == text.size());
  fuzz::Check(common::SameTextNoCase(common::LowerCase(text), common::UpperCase(text)));
  const std::size_t limit = needle.size();
  fuzz::Check(common::CutBytes(text, limit).size() <= limit);
  fuzz::Check(common::CharCount(common::CutChars(text, limit)) <= limit);
  common::Trim(text);
  common::SjisToEuc(text);
  common::UrlEncode(text, !needle.empty());

  const std::string name = common::SafeFileName(text);
  // Of the characters cleaned away only "\\" and "|" can be trail bytes of a kept character.
  fuzz::Check(common::CleanFileName(text).find_first_of("/:*?\"<>+!") == std::string::npos);
  const std::filesystem::path folder = "/home/user/Down";
  const std::filesystem::path file = (folder / common::PathFromCp932(name)).lexically_normal();
  fuzz::Check(file.parent_path() == folder && file.filename() == common::PathFromCp932(name));
  return 0;
}
