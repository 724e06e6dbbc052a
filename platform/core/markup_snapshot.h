#pragma once

#include <string_view>

#include "platform/web_view.h"

namespace platform {

// Reads fetched page bytes into the snapshot a page view's script gives of a shown document:
// the title, every <a> with its href resolved (empty without one) and its text as the reader
// sees it, the src of every <img>, and every <frame> and <iframe> with its src (listed
// unreadable: their documents are fetched by the caller). `url` is the address the bytes came
// from (after redirects); a <base href> takes its place for the links. The code set is
// detected from the bytes and `declared_charset` (the server's) and every text comes out in
// CP932. Markup is read as a browser does, errors and all. Pure; any thread.
DocumentSnapshot SnapshotOfMarkup(std::string_view bytes, std::string_view url,
                                  std::string_view declared_charset);

}  // namespace platform
