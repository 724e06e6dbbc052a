#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// One element of an XmlDocument. The document owns its elements: a pointer to one stays valid
// as long as the document lives. Names, texts and values going in and out are CP932 (characters
// CP932 cannot hold come out as "?"). Used only by the thread that uses its document.
class XmlElement {
 public:
  virtual ~XmlElement() = default;

  // The name as written, with its prefix if it has one ("dc:date").
  virtual std::string Name() const = 0;
  // The name without its prefix ("date" of "dc:date").
  virtual std::string LocalName() const = 0;
  // The URI of the element's name space; empty when it is in none (also when its prefix is
  // declared nowhere: Name() then still holds the prefix).
  virtual std::string NamespaceUri() const = 0;
  // The text of the element and of all its descendants, in document order. Whitespace-only
  // text between elements is not part of it. Texts and attribute values are cut at a size the
  // implementation sets (megabytes), so no document yields an unbounded string.
  virtual std::string Text() const = 0;
  // The element serialised as markup, e.g. "<link>http://h/</link>".
  virtual std::string Xml() const = 0;
  // The value of the attribute named `name` (with its prefix, "rdf:about"); empty when the
  // element has no such attribute.
  virtual std::string Attribute(std::string_view name) const = 0;
  // `reference`, an address as the document writes it, made absolute against the element's
  // base: the xml:base of the element and of its ancestors over the address the document was
  // read from. The reference as it stands when there is no base or it cannot be resolved.
  virtual std::string ResolveUri(std::string_view reference) const = 0;

  // The element reached by `path`, names separated by "/" ("nexturl/link/regexp"), each step
  // taking the first child element of that name; nullptr when a step finds none.
  virtual XmlElement* Find(std::string_view path) = 0;
  // The first child element, whatever its name; nullptr when there is none.
  virtual XmlElement* FirstChild() = 0;
  // The next sibling element, whatever its name; nullptr after the last.
  virtual XmlElement* NextSibling() = 0;

  // Appends a new, empty child element and returns it; nullptr when `name` is not an XML name
  // without a prefix.
  virtual XmlElement* AppendChild(std::string_view name) = 0;
  // Replaces the element's text by `text`; its child elements stay. Characters that XML
  // cannot hold (control characters other than tab, CR and LF) become "?".
  virtual void SetText(std::string_view text) = 0;
  // Sets an attribute (an XML name without a prefix; other names are ignored).
  virtual void SetAttribute(std::string_view name, std::string_view value) = 0;
  // Appends a comment as the last child.
  virtual void AppendComment(std::string_view text) = 0;
};

// The text of the element reached by `path` from `from`; empty when `from` is null or the path
// finds no element, so that a missing element reads as empty.
inline std::string TextAt(XmlElement* from, std::string_view path) {
  XmlElement* element = from != nullptr ? from->Find(path) : nullptr;
  return element != nullptr ? element->Text() : std::string();
}

// A parsed or newly created XML document; it owns its element tree. Not thread-safe: one
// thread at a time may use a document and its elements.
class XmlDocument {
 public:
  virtual ~XmlDocument() = default;

  // The root element; never null.
  virtual XmlElement* Root() = 0;
  // The document as UTF-8, starting with the declaration
  // <?xml version="1.0" encoding="utf-8"?>, elements indented.
  virtual std::string ToUtf8() const = 0;
  // Writes ToUtf8() to `path` through a temporary file renamed into place, so the old file
  // stays whole when writing fails. False on failure.
  [[nodiscard]] virtual bool Save(const std::filesystem::path& path) const = 0;
};

// A feed as ParseFeed read it.
struct ParsedFeed {
  std::unique_ptr<XmlDocument> document;  // nullptr when nothing could be read
  bool well_formed = false;  // false when the document had to be recovered from broken markup
};

// Reads and creates XML documents: the site files and the RSS feeds. It keeps no state, so
// any thread may call it; every document it returns belongs to the caller.
class Xml {
 public:
  virtual ~Xml() = default;

  // Parses `bytes` in the encoding the document declares. The Shift_JIS names are read as
  // CP932 and the EUC-JP names as EUC-JP-MS, so "~", "\" and the NEC special characters
  // (circled digits and their like) survive. External entities and DTDs are never loaded.
  // nullptr when the bytes are not a well-formed document, and when the document declares
  // entities of its own (their expansion could turn a small document into a huge text).
  virtual std::unique_ptr<XmlDocument> Parse(std::string_view bytes) const = 0;
  // Reads a feed as the world writes them. The code set is the byte-order mark's, else the
  // XML declaration's, else `http_charset` (the Content-Type charset), else UTF-8 when the bytes
  // are, else the Japanese code set they are in; UTF-16 and UTF-32 are recognised with and
  // without a mark. Broken markup is read as its author meant where that is plain (a bare "&",
  // an undeclared or HTML entity, a stray "<", control characters) and recovered where not.
  // HTML 4 entities are known; entities the document declares are expanded when internal and
  // small, and the document is refused when their expansion grows past a small cap. External
  // entities and DTDs are never loaded. `address` is where the feed was read from: the base of
  // ResolveUri. `document` is nullptr when nothing could be read.
  virtual ParsedFeed ParseFeed(std::string_view bytes, std::string_view http_charset,
                               std::string_view address) const = 0;
  // Parse() of a file's content; nullptr when it cannot be read or is not well-formed.
  virtual std::unique_ptr<XmlDocument> Load(const std::filesystem::path& path) const = 0;
  // A new document holding only an empty root element; nullptr when `root_name` is not an XML
  // name without a prefix.
  virtual std::unique_ptr<XmlDocument> Create(std::string_view root_name) const = 0;
};

}  // namespace platform
