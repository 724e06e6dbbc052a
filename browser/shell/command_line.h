#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorlane {

// What vorlane's command line asks for, beyond `--version`: help, a keyword search to run at
// the start (`--search WORDS`, with `--site NAME` choosing the site first), and the arguments
// the program start reads itself (`--home DIR`, the page or file to open), passed on in order.
struct VorlaneArguments {
  bool help = false;                  // --help or -h
  std::optional<std::string> search;  // --search WORDS
  std::optional<std::string> site;    // --site NAME
  std::vector<std::string> rest;
  std::string error;  // a usage error, in Japanese (UTF-8); empty when the line is fine
};

// Reads the arguments after the program name. The texts stay in the encoding they came in.
// Pure.
VorlaneArguments ParseVorlaneArguments(const std::vector<std::string>& args);

// The text --help prints (UTF-8).
std::string VorlaneUsage();

// The message for a `--site` name the site selector does not offer (UTF-8 in, UTF-8 out).
std::string UnknownSiteMessage(const std::string& name);

}  // namespace vorlane
