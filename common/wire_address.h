#pragma once

#include <string>
#include <string_view>

#include "common/codeset.h"

namespace common {

// An address as it goes on the wire, plain ASCII, as a browser sends it: every byte of the
// internal CP932 address outside printable ASCII (and a space) is percent-encoded, the path
// and the fragment as UTF-8, the query in `query_code_set`, the code set of the page the link
// came from (kCp932 and kEucJp; UTF-8 for every other). A character that code set lacks goes
// into the query as its decimal character reference ("%26%2354620%3B"), as a browser's form
// does. Tabs and line breaks are removed, as browsers do. Percent escapes already there stay
// as written, so an address in this form comes back unchanged. Pure; any thread.
std::string WireAddress(std::string_view address, CodeSet query_code_set = CodeSet::kUtf8);

// WireAddress of a web address (beginning "http://", "https://" or "ftp://", letter case
// ignored); any other text (a local path, a folder, a marker) comes back unchanged.
std::string WireWebAddress(std::string_view text, CodeSet query_code_set = CodeSet::kUtf8);

// The text as a page in a legacy code set (Shift_JIS, EUC-JP) sends it in a query or a form:
// each character CP932 lacks as its decimal character reference ("&#54620;"), written between
// `open` and `close`; everything else unchanged.
std::string DecimalReferences(std::string_view cp932, std::string_view open = "&#",
                              std::string_view close = ";");

// A search keyword as a query carries it: percent-encoded with a blank as "+" (UrlEncode), in
// UTF-8 for kUtf8, in EUC-JP for kEucJp and in Shift_JIS for every other; a character the
// legacy code sets lack as its decimal reference (DecimalReferences).
std::string EncodeQueryKeyword(std::string_view cp932_keyword, CodeSet code_set);

// True when `address` needs nothing from WireAddress: printable ASCII only, with no character
// reference of a character CP932 lacks.
bool IsWireAddress(std::string_view address);

}  // namespace common
