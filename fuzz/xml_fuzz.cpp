// XML: any bytes parse or fail cleanly; a parsed document is walked whole, and what it
// serialises to parses again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/core/libxml2_xml.h"

namespace {

void Walk(platform::XmlElement* element, int depth) {
  for (; element != nullptr && depth < 64; element = element->NextSibling()) {
    element->Name();
    element->Text();
    element->Attribute("href");
    element->Attribute("rdf:about");
    element->Find("item/title");
    Walk(element->FirstChild(), depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const platform::Libxml2Xml xml;
  std::unique_ptr<platform::XmlDocument> doc =
      xml.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (doc == nullptr) return 0;
  Walk(doc->Root(), 0);
  doc->Root()->Xml();
  const std::string saved = doc->ToUtf8();
  fuzz::Check(xml.Parse(saved) != nullptr);
  return 0;
}
