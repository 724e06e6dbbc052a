#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/file_io.h"

namespace testing_support {

// A file's bytes, or "" when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  return common::ReadWholeFile(path).value_or("");
}

// Writes a fixture file; the test fails when it cannot be written.
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  ASSERT_TRUE(common::WriteFileAtomic(path, bytes)) << path;
}

}  // namespace testing_support
