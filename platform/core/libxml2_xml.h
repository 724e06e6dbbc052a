#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/xml.h"

namespace platform {

// Xml on libxml2. The constructor runs the library's one-time initialisation; after that the
// object holds no state and any thread may call it. Documents are parsed without network
// access, without loading external DTDs or entities and without substituting entities, and
// with the Japanese encoding names mapped to the converters that keep "~", "\" and the NEC
// special characters.
class Libxml2Xml : public Xml {
 public:
  Libxml2Xml();

  std::unique_ptr<XmlDocument> Parse(std::string_view bytes) const override;
  std::unique_ptr<XmlDocument> Load(const std::filesystem::path& path) const override;
  std::unique_ptr<XmlDocument> Create(std::string_view root_name) const override;
};

}  // namespace platform
