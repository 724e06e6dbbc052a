#pragma once

#include <string>
#include <string_view>

namespace common {

// How an address from outside (a page's link, a list row) is handed to the desktop's opener.
enum class OutsideOpening {
  kOpen,         // http, https, ftp: opened as they are
  kMailProgram,  // mailto: the mail program opens it
  kAsk,          // any other scheme: only when the user says so, the address shown
  kRefuse,       // no scheme, or an address that holds blanks or control characters
};

// The rule both programs open outside addresses by. Letter case of the scheme is ignored.
// Pure; any thread.
OutsideOpening HowToOpenOutside(std::string_view url);

// The question asked before an address of another scheme is opened (CP932), naming it.
std::string AskToOpenOutsideText(std::string_view url_cp932);

}  // namespace common
