#pragma once

namespace common {

// The version both programs report with --version.
inline constexpr const char* kVersion = "1.3.0";

}  // namespace common
