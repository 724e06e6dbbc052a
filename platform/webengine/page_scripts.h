#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "platform/web_view.h"
#include "platform/webengine/page_properties.h"

namespace platform::page_scripts {

// Every script the page view runs in a document, one function each, and the reading of their
// results. The scripts run in the engine's isolated world, so they work also while the page's
// own scripts are switched off, and they never touch the page's own variables. Pure; UI thread
// only because the results are QStrings from the engine.

// Reads the whole document (anchors, images, frames and their documents, last-modified text,
// compatibility mode, body markup with attribute values as the page meant them, scroll
// position) and returns it as one JSON text.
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
// Sets the CSS zoom of the body to `percent`; 0 clears a zoom this script set before.
QString SetBodyZoom(int percent);

// The text-range operations of the marking and page search, as one script on the DOM
// (`Selection`, `Range` and a `TreeWalker` over the text nodes). Each call runs a batch of
// steps on the range of one slot, which the script keeps in its isolated world for as long as
// the document lives, and returns what the steps did as one JSON text. Pure; UI thread only
// because the results are QStrings from the engine.
QString TextRange(int slot, const std::vector<TextRangeStep>& steps);
// Parses what TextRange() returned; anything else reads as a batch whose first step failed.
TextRangeResult ParseTextRange(const QString& json);

// For a document the engine may have misread for want of a declared code set (an XML
// document that shows the parser's error; a text or HTML document with text beyond ASCII read
// in another code set than UTF-8, Shift_JIS, EUC-JP and ISO-2022-JP), the page fetched again
// from its address through the engine, as the server sends it, in one JSON text; "" for any
// other document or when the fetch fails.
QString MisreadPage();
struct FetchedPage {
  std::string content_type;  // the Content-Type header
  std::string bytes;
};
// Parses what MisreadPage() returned; nullopt for "" or anything else.
std::optional<FetchedPage> ParseMisreadPage(const QString& json);

// Switches the document's design mode on or off.
QString SetDesignMode(bool on);

// The facts of the page's properties dialog, as one JSON text.
QString Properties();
PageProperties ParseProperties(const QString& json);

}  // namespace platform::page_scripts
