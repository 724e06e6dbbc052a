#pragma once

#include <QString>

#include "platform/web_view.h"

namespace platform::page_scripts {

// Every script the page view runs in a document, one function each, and the reading of their
// results. The scripts run in the engine's isolated world, so they work also while the page's
// own scripts are switched off, and they never touch the page's own variables. Pure; UI thread
// only because the results are QStrings from the engine.

// Reads the whole document (anchors, images, frames and their documents, last-modified text,
// compatibility mode, body markup, scroll position) and returns it as one JSON text.
QString Snapshot();
// Parses what Snapshot() returned; a result that is not such a JSON text gives a snapshot
// with has_document false.
DocumentSnapshot ParseSnapshot(const QString& json);

// The body's markup as a string ("" without a body).
QString BodyHtml();
// Replaces the body's markup by `html`, handed to the script as a JSON string literal.
QString SetBodyHtml(const QString& html);

// Whether the document has a body (true or false).
QString HasBody();
// Scrolls the document's window to (x, y).
QString ScrollTo(int x, int y);
// Sets the CSS zoom of the body to `percent`.
QString SetBodyZoom(int percent);

}  // namespace platform::page_scripts
