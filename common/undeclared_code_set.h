#pragma once

#include <string>
#include <string_view>

namespace common {

// The code set to show a page in when nothing declares one, where a web engine would read it
// wrong: a Japanese page it reads as UTF-8 (an XML page, by the XML rules) or as whatever its
// own guess says (Chinese code sets for short EUC-JP texts). For an XML page (text/xml,
// application/xml, a "+xml" type), an HTML page or plain text, by the Content-Type
// `content_type`, that has no charset parameter, no byte-order mark and no charset or encoding
// named in its bytes: the label of the code set DetectCodeSet finds, when that is Shift_JIS,
// EUC-JP or ISO-2022-JP and the bytes are well formed in it. Empty otherwise (declared, not
// such a page, ASCII, UTF-8, or bytes of no Japanese code set). Pure; any thread.
std::string UndeclaredCodeSet(std::string_view bytes, std::string_view content_type);

}  // namespace common
