#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/xml.h"

namespace platform {

// Xml on libxml2. The constructor runs the library's one-time initialisation; after that the
// object holds only its settings and any thread may call it. Documents are parsed without
// network access, without loading external DTDs or entities and with the Japanese encoding
// names mapped to the converters that keep "~", "\" and the NEC special characters. A document
// that declares entities is refused (entities are how a small document expands into a huge
// text), and a text or attribute value is returned up to `max_text_bytes` (UTF-8 bytes, cut at
// a character).
class Libxml2Xml : public Xml {
 public:
  static constexpr std::size_t kDefaultMaxTextBytes = 8 * 1024 * 1024;

  explicit Libxml2Xml(std::size_t max_text_bytes = kDefaultMaxTextBytes);

  std::unique_ptr<XmlDocument> Parse(std::string_view bytes) const override;
  ParsedFeed ParseFeed(std::string_view bytes, std::string_view http_charset,
                       std::string_view address) const override;
  std::unique_ptr<XmlDocument> Load(const std::filesystem::path& path) const override;
  std::unique_ptr<XmlDocument> Create(std::string_view root_name) const override;

 private:
  const std::size_t max_text_bytes_;
};

}  // namespace platform
