#include "platform/core/markup_snapshot.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <climits>
#include <memory>
#include <string>

#include "common/blank_runs.h"
#include "common/codeset.h"
#include "common/url_reference.h"

namespace platform {
namespace {

using Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// The page as UTF-8, whatever code set it came in.
std::string Utf8Text(std::string_view bytes, std::string_view declared_charset) {
  const common::CodeSet set = common::DetectCodeSet(bytes, declared_charset);
  if (set == common::CodeSet::kUtf8) return std::string(bytes);
  return common::Cp932ToUtf8(common::ToCp932(bytes, set));
}

bool Named(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE &&
         xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// The value of an attribute, and whether the element has it at all.
bool Attribute(const xmlNode* node, const char* name, std::string& value) {
  xmlChar* raw = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (raw == nullptr) return false;
  value = reinterpret_cast<const char*>(raw);
  xmlFree(raw);
  return true;
}

// Marks a <br> in the gathered text; line breaks of the source are blanks.
constexpr char kLineBreak = '\x1f';

// The text inside an element as a reader sees it: scripts and styles left out, a <br> a line
// break.
void AppendText(const xmlNode* node, std::string& out) {
  for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      if (child->content) out += reinterpret_cast<const char*>(child->content);
    } else if (Named(child, "br")) {
      out += kLineBreak;
    } else if (child->type == XML_ELEMENT_NODE && !Named(child, "script") &&
               !Named(child, "style")) {
      AppendText(child, out);
    }
  }
}

std::string InnerText(const xmlNode* node) {
  std::string raw;
  AppendText(node, raw);
  // Each line from a <br> shrinks on its own; empty lines are dropped.
  std::string out;
  std::size_t start = 0;
  while (start <= raw.size()) {
    std::size_t end = raw.find(kLineBreak, start);
    if (end == std::string::npos) end = raw.size();
    const std::string line =
        common::CollapseBlanks(std::string_view(raw).substr(start, end - start));
    if (!line.empty()) {
      if (!out.empty()) out += '\n';
      out += line;
    }
    start = end + 1;
  }
  return out;
}

class Reader {
 public:
  Reader(DocumentSnapshot& snapshot, std::string base) : s_(snapshot), base_(std::move(base)) {}

  // The first <title> and the first <base href> come before the links are read.
  void FindTitleAndBase(const xmlNode* node) {
    for (; node != nullptr; node = node->next) {
      if (Named(node, "title") && !title_found_) {
        title_found_ = true;
        std::string text;
        AppendText(node, text);
        s_.title = common::Utf8ToCp932(common::CollapseBlanks(text));
      } else if (Named(node, "base") && !base_found_) {
        std::string href;
        if (Attribute(node, "href", href)) {
          base_found_ = true;
          const std::string resolved = common::ResolveUrlReference(base_, href);
          if (!resolved.empty()) base_ = resolved;
        }
      } else if (Named(node, "body")) {
        s_.has_body = true;
      }
      if (node->type == XML_ELEMENT_NODE) FindTitleAndBase(node->children);
    }
  }

  void ReadElements(const xmlNode* node) {
    for (; node != nullptr; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      std::string value;
      if (Named(node, "a")) {
        const bool has_href = Attribute(node, "href", value);
        s_.anchors.push_back(
            {has_href ? Resolve(value) : std::string(), common::Utf8ToCp932(InnerText(node))});
      } else if (Named(node, "img")) {
        s_.images.push_back(Attribute(node, "src", value) ? Resolve(value) : std::string());
      } else if (Named(node, "frame") || Named(node, "iframe")) {
        FrameSnapshot frame;
        if (Attribute(node, "src", value)) frame.url = Resolve(value);
        s_.frames.push_back(std::move(frame));
      }
      ReadElements(node->children);
    }
  }

 private:
  std::string Resolve(const std::string& reference) {
    return common::ResolveUrlReference(base_, reference);
  }

  DocumentSnapshot& s_;
  std::string base_;
  bool title_found_ = false;
  bool base_found_ = false;
};

}  // namespace

// The markup inside the body as the page wrote it (the whole text when it has no body tag),
// for the rules that read a page's markup rather than its elements.
static std::string_view BodyMarkup(std::string_view text) {
  auto find_no_case = [&](std::string_view needle, std::size_t from) {
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
      bool same = true;
      for (std::size_t k = 0; k < needle.size() && same; ++k) {
        const char c = text[i + k];
        same = (c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) == needle[k];
      }
      if (same) return i;
    }
    return std::string_view::npos;
  };
  const std::size_t open = find_no_case("<body", 0);
  if (open == std::string_view::npos) return text;
  const std::size_t from = text.find('>', open);
  if (from == std::string_view::npos) return {};
  const std::size_t close = find_no_case("</body", from);
  return text.substr(from + 1,
                     close == std::string_view::npos ? std::string_view::npos : close - from - 1);
}

DocumentSnapshot SnapshotOfMarkup(std::string_view bytes, std::string_view url,
                                  std::string_view declared_charset) {
  DocumentSnapshot snapshot;
  snapshot.has_document = true;
  snapshot.url = std::string(url);
  const std::string text = Utf8Text(bytes, declared_charset);
  if (text.empty() || text.size() > INT_MAX) return snapshot;
  // The text is UTF-8 now, whatever a meta tag inside it says.
  Document doc(htmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                              HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                  HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC),
               &xmlFreeDoc);
  if (!doc) return snapshot;
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  Reader reader(snapshot, std::string(url));
  reader.FindTitleAndBase(root);
  reader.ReadElements(root);
  snapshot.body_html = common::Utf8ToCp932(BodyMarkup(text));
  return snapshot;
}

}  // namespace platform
