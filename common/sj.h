#pragma once

#include <string>

namespace common {

// Turns a UTF-8 literal into its CP932 form, converted once and cached for the life of the
// process, so that logic can compare internal CP932 text with Japanese literals written in
// the source. Thread-safe; the reference stays valid for the life of the process.
const std::string& Sj(const char* utf8_literal);

}  // namespace common
