#pragma once

#include <array>

namespace zarn {

// One of the eight kinds of file the crawler collects: its group caption on the "Type" tab,
// the default extension list, whether it is collected by default, and the group's hint.
// Texts are UTF-8 source literals (convert with common::Sj where CP932 is needed).
struct FileTypeInfo {
  int number;  // 1..8; the number of the File<n>, File<n>_fg and Lim keys
  const char* caption;
  const char* default_extensions;
  bool collected_by_default;
  const char* hint;  // empty when the group has none
};

inline constexpr int kFileTypeCount = 8;

// The types in the order their rows stand on the tab, 1 to 8 from the top. Constant data;
// any thread.
extern const std::array<FileTypeInfo, kFileTypeCount> kFileTypes;

// The hint of every minimum-size spin edit of the rows.
inline constexpr const char* kMinimumSizeHint = "ファイル最小値[byte]";

}  // namespace zarn
