#pragma once

#include <string>

#include "platform/web_view.h"

namespace vorlane {

// Reading a page through its snapshot. Pure.

// `GetFrame`: the document of the frame at a 0-based position among the page's frames, or
// nullptr when there is no such frame or its document cannot be read.
const platform::DocumentSnapshot* GetFrame(const platform::DocumentSnapshot& page, int index);

// `GetDocumentSource`: the body markup of the page followed by the body markup of each of its
// frames in order, up to the first frame without a readable document or without a body.
std::string GetDocumentSource(const platform::DocumentSnapshot& page);

}  // namespace vorlane
