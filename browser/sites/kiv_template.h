#pragma once

#include <memory>
#include <string>

#include "platform/xml.h"

namespace vorlane {

// The template every kiv site file is made from, as UTF-8 XML text: two comment lines, then
// the root `kiv` (version "0.90") with every element of a site file present and empty. The
// site-settings editor shows this text and builds each file it writes from it. Pure.
const std::string& KivTemplateText();

// A new site document parsed from the template, for a writer to fill in.
std::unique_ptr<platform::XmlDocument> NewKivDocument(const platform::Xml& xml);

}  // namespace vorlane
