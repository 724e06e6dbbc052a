#include "platform/core/libxml2_xml.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/uri.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>
#include <unordered_map>

#include "common/codeset.h"
#include "common/file_io.h"
#include "platform/core/feed_decoding.h"
#include "platform/core/feed_markup.h"

namespace platform {
namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// libxml2 holds text as UTF-8; CP932 and UTF-8 agree on ASCII.
std::string ToUtf8(std::string_view cp932) {
  return IsAscii(cp932) ? std::string(cp932) : common::Cp932ToUtf8(cp932);
}

std::string FromUtf8(const xmlChar* utf8) {
  if (utf8 == nullptr) return {};
  std::string_view text(reinterpret_cast<const char*>(utf8));
  return IsAscii(text) ? std::string(text) : common::Utf8ToCp932(text);
}

const xmlChar* Chars(const std::string& text) {
  return reinterpret_cast<const xmlChar*>(text.c_str());
}

// XML 1.0 cannot hold control characters other than tab, LF and CR, not even as character
// references: written out, they would make a file that no longer loads.
std::string XmlSafe(std::string utf8) {
  for (char& c : utf8) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && u != '\t' && u != '\n' && u != '\r') c = '?';
  }
  return utf8;
}

// An element or attribute name without a prefix, as the documents built here use.
bool IsPlainName(const std::string& utf8) {
  return !utf8.empty() && utf8.find('\0') == std::string::npos &&
         xmlValidateNCName(Chars(utf8), 0) == 0;
}

template <typename NodeOrAttribute>
std::string QualifiedName(const NodeOrAttribute* node) {
  std::string name = reinterpret_cast<const char*>(node->name);
  if (node->ns != nullptr && node->ns->prefix != nullptr) {
    name = reinterpret_cast<const char*>(node->ns->prefix) + (":" + name);
  }
  return name;
}

// The longest prefix of `utf8` that fits in `max_bytes` without cutting a character.
std::string_view CutUtf8(std::string_view utf8, std::size_t max_bytes) {
  if (utf8.size() <= max_bytes) return utf8;
  std::size_t end = max_bytes;
  while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
  return utf8.substr(0, end);
}

// Appends the texts and CDATA sections of `first`, its following siblings and all their
// descendants, in document order, to `out` until it holds `max_bytes`; false once it does.
// Entity references add nothing: documents that declare entities are refused at parsing, so a
// reference can only name an undeclared entity, which has no text.
bool AppendTexts(xmlNodePtr first, std::size_t max_bytes, std::string& out) {
  for (xmlNodePtr node = first; node != nullptr; node = node->next) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      if (node->content == nullptr) continue;
      std::string_view text(reinterpret_cast<const char*>(node->content));
      std::string_view part = CutUtf8(text, max_bytes - out.size());
      out += part;
      if (part.size() < text.size() || out.size() == max_bytes) return false;
    } else if (node->type == XML_ELEMENT_NODE) {
      if (!AppendTexts(node->children, max_bytes, out)) return false;
    }
  }
  return true;
}

// Stops a parse at the first entity declaration. Expanding entities is the one way a small
// document becomes a huge text (nested or repeated references) or a slow parse (references in
// attribute values are expanded again for every use), and the site files and feeds read here
// declare none.
void RefuseEntityDeclaration(void* parser, const xmlChar*, int, const xmlChar*, const xmlChar*,
                             xmlChar*) {
  auto* context = static_cast<xmlParserCtxtPtr>(parser);
  *static_cast<bool*>(context->_private) = true;
  xmlStopParser(context);
}

xmlNodePtr FirstElement(xmlNodePtr node) {
  while (node != nullptr && node->type != XML_ELEMENT_NODE) node = node->next;
  return node;
}

xmlNodePtr ChildNamed(xmlNodePtr parent, std::string_view utf8_name) {
  for (xmlNodePtr child = FirstElement(parent->children); child != nullptr;
       child = FirstElement(child->next)) {
    if (QualifiedName(child) == utf8_name) return child;
  }
  return nullptr;
}

// The iconv converter that reads a declared Japanese encoding the way the files were written:
// glibc's plain SJIS and EUC-JP tables turn "~" and "\" into overline and yen sign and lack
// the NEC special characters. nullptr leaves other names to libxml2.
const char* ConverterFor(std::string_view label) {
  switch (common::CodeSetFromLabel(label)) {
    case common::CodeSet::kCp932:
      return "CP932";
    case common::CodeSet::kEucJp:
      return "EUC-JP-MS";
    default:
      return nullptr;
  }
}

// libxml2 reports conversion failures through its generic error handler, which prints to
// stderr; a failed parse is reported by its result instead. The handler is per thread, so it
// is switched off for the parse on this thread only and restored afterwards.
class QuietErrors {
 public:
  QuietErrors() : handler_(xmlGenericError), context_(xmlGenericErrorContext) {
    xmlSetGenericErrorFunc(nullptr, &Ignore);
  }
  ~QuietErrors() { xmlSetGenericErrorFunc(context_, handler_); }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  static void Ignore(void*, const char*, ...) {}
  xmlGenericErrorFunc handler_;
  void* context_;
};

class Document;

class Element : public XmlElement {
 public:
  Element(Document& document, xmlNodePtr node) : document_(document), node_(node) {}

  std::string Name() const override;
  std::string LocalName() const override;
  std::string NamespaceUri() const override;
  std::string Text() const override;
  std::string Xml() const override;
  std::string Attribute(std::string_view name) const override;
  std::string ResolveUri(std::string_view reference) const override;
  XmlElement* Find(std::string_view path) override;
  XmlElement* FirstChild() override;
  XmlElement* NextSibling() override;
  XmlElement* AppendChild(std::string_view name) override;
  void SetText(std::string_view text) override;
  void SetAttribute(std::string_view name, std::string_view value) override;
  void AppendComment(std::string_view text) override;

 private:
  Document& document_;
  xmlNodePtr node_;
};

class Document : public XmlDocument {
 public:
  Document(xmlDocPtr doc, std::size_t max_text_bytes)
      : doc_(doc), max_text_bytes_(max_text_bytes) {}
  ~Document() override { xmlFreeDoc(doc_); }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  XmlElement* Root() override { return Wrap(xmlDocGetRootElement(doc_)); }

  std::string ToUtf8() const override {
    // Written by hand so that the declaration is exactly this one, whatever the document was
    // parsed from.
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    xmlBufferPtr buffer = xmlBufferCreate();
    if (buffer == nullptr) return {};
    for (xmlNodePtr node = doc_->children; node != nullptr; node = node->next) {
      xmlBufferEmpty(buffer);
      if (xmlNodeDump(buffer, doc_, node, 0, 1) < 0) continue;
      out.append(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
      out += '\n';
    }
    xmlBufferFree(buffer);
    return out;
  }

  bool Save(const std::filesystem::path& path) const override {
    return common::WriteFileAtomic(path, ToUtf8());
  }

  // The longest text or attribute value an element returns, in UTF-8 bytes.
  std::size_t MaxTextBytes() const { return max_text_bytes_; }

  // The one Element of `node`, made on first use; nullptr for nullptr.
  Element* Wrap(xmlNodePtr node) {
    if (node == nullptr) return nullptr;
    std::unique_ptr<Element>& element = elements_[node];
    if (!element) element = std::make_unique<Element>(*this, node);
    return element.get();
  }

 private:
  xmlDocPtr doc_;
  const std::size_t max_text_bytes_;
  // Nodes are never removed while the document lives, so these never dangle.
  std::unordered_map<xmlNodePtr, std::unique_ptr<Element>> elements_;
};

std::string Element::Name() const { return FromUtf8(Chars(QualifiedName(node_))); }

std::string Element::LocalName() const { return FromUtf8(node_->name); }

std::string Element::NamespaceUri() const {
  return node_->ns != nullptr ? FromUtf8(node_->ns->href) : std::string();
}

std::string Element::ResolveUri(std::string_view reference) const {
  const std::string utf8 = ToUtf8(reference);
  if (utf8.empty() || utf8.find('\0') != std::string::npos) return std::string(reference);
  xmlChar* base = xmlNodeGetBase(node_->doc, node_);
  if (base == nullptr) return std::string(reference);
  xmlChar* resolved = xmlBuildURI(Chars(utf8), base);
  xmlFree(base);
  if (resolved == nullptr) return std::string(reference);
  std::string text = FromUtf8(resolved);
  xmlFree(resolved);
  return text;
}

std::string Element::Text() const {
  std::string utf8;
  AppendTexts(node_->children, document_.MaxTextBytes(), utf8);
  return FromUtf8(Chars(utf8));
}

std::string Element::Xml() const {
  xmlBufferPtr buffer = xmlBufferCreate();
  if (buffer == nullptr) return {};
  std::string markup;
  if (xmlNodeDump(buffer, node_->doc, node_, 0, 0) >= 0)
    markup = FromUtf8(xmlBufferContent(buffer));
  xmlBufferFree(buffer);
  return markup;
}

std::string Element::Attribute(std::string_view name) const {
  const std::string wanted = ToUtf8(name);
  for (xmlAttrPtr attribute = node_->properties; attribute != nullptr;
       attribute = attribute->next) {
    if (QualifiedName(attribute) != wanted) continue;
    std::string utf8;
    AppendTexts(attribute->children, document_.MaxTextBytes(), utf8);
    return FromUtf8(Chars(utf8));
  }
  return {};
}

XmlElement* Element::Find(std::string_view path) {
  const std::string utf8 = ToUtf8(path);
  xmlNodePtr node = node_;
  std::size_t pos = 0;
  while (pos <= utf8.size()) {
    std::size_t slash = std::min(utf8.find('/', pos), utf8.size());
    std::string_view step(utf8.data() + pos, slash - pos);
    if (!step.empty()) {
      node = ChildNamed(node, step);
      if (node == nullptr) return nullptr;
    }
    pos = slash + 1;
  }
  return document_.Wrap(node);
}

XmlElement* Element::FirstChild() { return document_.Wrap(FirstElement(node_->children)); }

XmlElement* Element::NextSibling() { return document_.Wrap(FirstElement(node_->next)); }

XmlElement* Element::AppendChild(std::string_view name) {
  const std::string utf8 = ToUtf8(name);
  if (!IsPlainName(utf8)) return nullptr;
  xmlNodePtr child = xmlNewDocNode(node_->doc, nullptr, Chars(utf8), nullptr);
  if (child == nullptr) return nullptr;
  return document_.Wrap(xmlAddChild(node_, child));
}

void Element::SetText(std::string_view text) {
  for (xmlNodePtr child = node_->children; child != nullptr;) {
    xmlNodePtr next = child->next;
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE ||
        child->type == XML_ENTITY_REF_NODE) {
      xmlUnlinkNode(child);
      xmlFreeNode(child);
    }
    child = next;
  }
  const std::string utf8 = XmlSafe(ToUtf8(text));
  if (utf8.empty()) return;
  xmlNodePtr node = xmlNewDocTextLen(node_->doc, Chars(utf8), static_cast<int>(utf8.size()));
  if (node != nullptr && xmlAddChild(node_, node) == nullptr) xmlFreeNode(node);
}

void Element::SetAttribute(std::string_view name, std::string_view value) {
  const std::string utf8_name = ToUtf8(name);
  if (!IsPlainName(utf8_name)) return;
  xmlSetProp(node_, Chars(utf8_name), Chars(XmlSafe(ToUtf8(value))));
}

void Element::AppendComment(std::string_view text) {
  // A comment may not hold "--" nor end in "-".
  std::string utf8 = XmlSafe(ToUtf8(text));
  for (std::size_t at = utf8.find("--"); at != std::string::npos; at = utf8.find("--", at)) {
    utf8.insert(at + 1, 1, ' ');
  }
  if (!utf8.empty() && utf8.back() == '-') utf8 += ' ';
  xmlNodePtr comment = xmlNewDocComment(node_->doc, Chars(utf8));
  if (comment != nullptr && xmlAddChild(node_, comment) == nullptr) xmlFreeNode(comment);
}

}  // namespace

Libxml2Xml::Libxml2Xml(std::size_t max_text_bytes) : max_text_bytes_(max_text_bytes) {
  xmlInitParser();
}

std::unique_ptr<XmlDocument> Libxml2Xml::Parse(std::string_view bytes) const {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  QuietErrors quiet;
  xmlParserCtxtPtr context =
      xmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size()));
  if (context == nullptr) return nullptr;
  // No network, no external DTD or entities (no XML_PARSE_DTDLOAD, no XML_PARSE_NOENT), the
  // library's size limits kept (no XML_PARSE_HUGE), and whitespace-only text between elements
  // dropped.
  int options = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  xmlCharEncodingHandlerPtr handler = nullptr;
  if (const char* converter = ConverterFor(xml_detail::DeclaredEncoding(bytes))) {
    handler = xmlFindCharEncodingHandler(converter);
  }
  if (handler != nullptr) options |= XML_PARSE_IGNORE_ENC;  // read with ours, not the name's
  xmlCtxtUseOptions(context, options);
  if (handler != nullptr) xmlSwitchToEncoding(context, handler);  // the context owns it now
  bool declares_entities = false;
  context->_private = &declares_entities;
  context->sax->entityDecl = &RefuseEntityDeclaration;  // the context's own copy of the handlers
  xmlParseDocument(context);
  xmlDocPtr doc = context->myDoc;
  const bool ok = !declares_entities && context->wellFormed && doc != nullptr &&
                  xmlDocGetRootElement(doc) != nullptr;
  context->myDoc = nullptr;
  xmlFreeParserCtxt(context);
  if (!ok) {
    xmlFreeDoc(doc);
    return nullptr;
  }
  return std::make_unique<Document>(doc, max_text_bytes_);
}

ParsedFeed Libxml2Xml::ParseFeed(std::string_view bytes, std::string_view http_charset,
                                 std::string_view address) const {
  ParsedFeed feed;
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX) / 2) return feed;
  const std::optional<xml_detail::RepairedMarkup> repaired =
      xml_detail::RepairFeedMarkup(xml_detail::FeedToUtf8(bytes, http_charset));
  if (!repaired || repaired->markup.empty() ||
      repaired->markup.size() > static_cast<std::size_t>(INT_MAX)) {
    return feed;
  }
  const std::string* markup = &repaired->markup;
  QuietErrors quiet;
  xmlParserCtxtPtr context =
      xmlCreateMemoryParserCtxt(markup->data(), static_cast<int>(markup->size()));
  if (context == nullptr) return feed;
  // The markup is UTF-8 now, whatever its declaration says, and holds no DTD and no entity
  // reference: nothing is loaded or expanded. Broken structure is recovered.
  xmlCtxtUseOptions(context, XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOBLANKS |
                                 XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC);
  xmlSwitchEncoding(context, XML_CHAR_ENCODING_UTF8);
  bool declares_entities = false;
  context->_private = &declares_entities;
  context->sax->entityDecl = &RefuseEntityDeclaration;
  xmlParseDocument(context);
  xmlDocPtr doc = context->myDoc;
  feed.well_formed = context->wellFormed != 0 && !repaired->repaired;
  context->myDoc = nullptr;
  xmlFreeParserCtxt(context);
  if (doc == nullptr || declares_entities || xmlDocGetRootElement(doc) == nullptr) {
    xmlFreeDoc(doc);
    return feed;
  }
  const std::string url = ToUtf8(address);
  if (!url.empty() && url.find('\0') == std::string::npos) {
    if (doc->URL != nullptr) xmlFree(const_cast<xmlChar*>(doc->URL));
    doc->URL = xmlStrdup(Chars(url));
  }
  feed.document = std::make_unique<Document>(doc, max_text_bytes_);
  return feed;
}

std::unique_ptr<XmlDocument> Libxml2Xml::Load(const std::filesystem::path& path) const {
  std::optional<std::string> bytes = common::ReadWholeFile(path);
  if (!bytes) return nullptr;
  return Parse(*bytes);
}

std::unique_ptr<XmlDocument> Libxml2Xml::Create(std::string_view root_name) const {
  const std::string name = ToUtf8(root_name);
  if (!IsPlainName(name)) return nullptr;
  xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  if (doc == nullptr) return nullptr;
  xmlNodePtr root = xmlNewDocNode(doc, nullptr, Chars(name), nullptr);
  if (root == nullptr) {
    xmlFreeDoc(doc);
    return nullptr;
  }
  xmlDocSetRootElement(doc, root);
  return std::make_unique<Document>(doc, max_text_bytes_);
}

}  // namespace platform
