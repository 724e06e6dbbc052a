/*
 * Collects body markup from a page snapshot and its direct frames; frames nested deeper are not
 * visited.
 */
#include "browser/pages/document_source.h"

namespace vorlane {

const platform::DocumentSnapshot* GetFrame(const platform::DocumentSnapshot& page, int index) {
  if (!page.has_document || index < 0 || index >= static_cast<int>(page.frames.size())) {
    return nullptr;
  }
  const platform::FrameSnapshot& frame = page.frames[index];
  if (!frame.readable || frame.document.empty()) return nullptr;
  // The pointer leads into `page` itself and is valid only as long as that snapshot is.
  return &frame.document.front();
}

std::string GetDocumentSource(const platform::DocumentSnapshot& page) {
  std::string source;
  if (!page.has_document) return source;
  if (page.has_body) source = page.body_html;
  for (int i = 0; i < static_cast<int>(page.frames.size()); ++i) {
    const platform::DocumentSnapshot* frame = GetFrame(page, i);
    // Stops instead of skipping: if the second of three frames is unreadable, the third is left
    // out too.
    if (!frame || !frame->has_document || !frame->has_body) break;
    source += frame->body_html;
  }
  return source;
}

}  // namespace vorlane
