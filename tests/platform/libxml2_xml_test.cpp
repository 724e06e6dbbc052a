/*
 * Exercises Libxml2Xml from outside: bytes go in through Parse or Load, and the tests read the
 * resulting XmlDocument through its root XmlElement. Names, attributes, texts and markup are
 * compared with CP932 strings built by Sj, while ToUtf8 and saved files are checked as UTF-8.
 * Documents built with Create are saved and loaded again to show that what was set survives the
 * disk. The rest covers input that must give a null document, the cap on text length, external
 * entities and parsing from several threads. Element pointers are used only while their document
 * is alive.
 */
#include "platform/core/libxml2_xml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/file_io.h"
#include "common/sj.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using common::Sj;

// "検索~\①" in each code set: "~" and "\" are where glibc's plain tables go wrong, and the
// circled digit is an NEC special character.
constexpr std::string_view kSjisText = "\x8c\x9f\x8d\xf5~\\\x87\x40";
// The same text as kSjisText; here the circled digit is the byte pair AD A1 instead of 87 40.
constexpr std::string_view kEucText = "\xb8\xa1\xba\xf7~\\\xad\xa1";
constexpr std::string_view kUtf8Text = "検索~\\①";

// Pastes the body in unconverted, so the caller must pass bytes that really are in the named
// encoding. The text lands in a root element "r", which is why the tests read it with
// Root()->Text().
std::string Declared(std::string_view encoding, std::string_view body) {
  return "<?xml version=\"1.0\" encoding=\"" + std::string(encoding) + "\"?>\n<r>" +
         std::string(body) + "</r>";
}

class XmlEncodingTable : public ::testing::TestWithParam<std::string> {};

// Each parameter is a whole document, and all of them hold the same text. One expected value
// therefore covers every declaration, whatever the source bytes were.
TEST_P(XmlEncodingTable, ReadsTheDeclaredEncodingIntoCp932) {
  Libxml2Xml xml;
  std::unique_ptr<XmlDocument> doc = xml.Parse(GetParam());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->Root()->Text(), Sj("検索~\\①"));
}

// The spellings vary in case and separator because the declared name must be matched loosely. The
// last two rows cover single quotes with spaces around "=", and a document with no declaration,
// which XML reads as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Declarations, XmlEncodingTable,
    ::testing::Values(Declared("Shift_JIS", kSjisText), Declared("shift-jis", kSjisText),
                      Declared("x-sjis", kSjisText), Declared("SJIS", kSjisText),
                      Declared("windows-31j", kSjisText), Declared("cp932", kSjisText),
                      Declared("EUC-JP", kEucText), Declared("euc-jp", kEucText),
                      Declared("x-euc-jp", kEucText), Declared("utf-8", kUtf8Text),
                      "<?xml version='1.0' encoding = 'Shift_JIS' ?><r>" + std::string(kSjisText) +
                          "</r>",
                      "<r>" + std::string(kUtf8Text) + "</r>"));

TEST(Libxml2XmlTest, WalksAnRss2FeedDeclaredShiftJis) {
  // The literals break after \x96 because a hex escape takes every hex digit that follows: joined,
  // "\x96" and "1" would be read as the single escape \x961.
  const std::string feed =
      "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n"
      "<rss version=\"2.0\">\n <channel>\n"
      "  <title>\x83\x6a\x83\x85\x81\x5b\x83\x58~\\\x87\x40</title>\n"
      "  <link>http://h/</link>\n  <description></description>\n"
      "  <item><title>\x8b\x4c\x8e\x96"
      "1</title><link>http://h/1</link></item>\n"
      "  <item><title>\x8b\x4c\x8e\x96"
      "2</title><link>http://h/2?a=1&amp;b=2</link></item>\n"
      " </channel>\n</rss>\n";
  Libxml2Xml xml;
  std::unique_ptr<XmlDocument> doc = xml.Parse(feed);
  ASSERT_NE(doc, nullptr);
  XmlElement* rss = doc->Root();
  EXPECT_EQ(rss->Name(), "rss");
  EXPECT_EQ(rss->Attribute("version"), "2.0");
  EXPECT_EQ(rss->Attribute("missing"), "");
  XmlElement* channel = rss->FirstChild();
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->Find("title")->Text(), Sj("ニュース~\\①"));
  EXPECT_EQ(channel->Find("description")->Text(), "");
  EXPECT_EQ(channel->FirstChild()->Name(), "title");  // whitespace between elements skipped

  std::vector<std::pair<std::string, std::string>> items;
  // Find gives the first item and NextSibling walks on from it whatever the name. This works
  // because the items are the last children of the channel; another element after them would have
  // no title, and the Find result would be dereferenced as null.
  for (XmlElement* item = channel->Find("item"); item != nullptr; item = item->NextSibling()) {
    items.emplace_back(item->Find("title")->Text(), item->Find("link")->Text());
  }
  // The address is written with &amp;amp; in the feed, and Text gives back the plain ampersand.
  EXPECT_EQ(items, (std::vector<std::pair<std::string, std::string>>{
                       {Sj("記事1"), "http://h/1"}, {Sj("記事2"), "http://h/2?a=1&b=2"}}));
}

TEST(Libxml2XmlTest, WalksAnRss1FeedDeclaredEucJp) {
  // In this format the items stand beside the channel under the root, not inside it, so the test
  // reaches the item with NextSibling on the channel. It also mixes a default namespace with the
  // prefixes rdf and dc.
  const std::string feed =
      "<?xml version=\"1.0\" encoding=\"EUC-JP\"?>\n"
      "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"\n"
      "  xmlns=\"http://purl.org/rss/1.0/\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
      "<channel rdf:about=\"http://h/\">\n"
      "<title>\xa5\xcb\xa5\xe5\xa1\xbc\xa5\xb9~\\\xad\xa1</title>\n<link>http://h/</link>\n"
      "<items><rdf:Seq><rdf:li rdf:resource=\"http://h/1\"/></rdf:Seq></items>\n"
      "</channel>\n"
      "<item rdf:about=\"http://h/1\"><title>\xb5\xad\xbb\xf6~\\\xad\xa1</title>"
      "<link>http://h/1</link><dc:date>2004-06-03T12:34:56+09:00</dc:date></item>\n"
      "</rdf:RDF>\n";
  Libxml2Xml xml;
  std::unique_ptr<XmlDocument> doc = xml.Parse(feed);
  ASSERT_NE(doc, nullptr);
  // Names are looked up with the prefix as written in the document, and elements in the default
  // namespace by their bare name.
  EXPECT_EQ(doc->Root()->Name(), "rdf:RDF");
  XmlElement* channel = doc->Root()->FirstChild();
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->Attribute("rdf:about"), "http://h/");
  EXPECT_EQ(channel->Find("title")->Text(), Sj("ニュース~\\①"));
  // The closing bracket is part of the check: it would fail if the markup of a subtree repeated
  // the namespace declaration on this tag.
  EXPECT_NE(channel->Xml().find("<items>"), std::string::npos);

  XmlElement* item = channel->NextSibling();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->NextSibling(), nullptr);
  EXPECT_EQ(item->Find("title")->Text(), Sj("記事~\\①"));
  EXPECT_EQ(item->Find("dc:date")->Text(), "2004-06-03T12:34:56+09:00");
  const std::string markup = item->Xml();
  EXPECT_NE(markup.find("<link>"), std::string::npos);
  EXPECT_NE(markup.find("dc:date"), std::string::npos);
  EXPECT_NE(markup.find(Sj("記事~\\①")), std::string::npos);  // markup comes as CP932 too
}

TEST(Libxml2XmlTest, FindsElementsByPathPastCommentsAndWhitespace) {
  // Comments and line breaks stand between the elements at several levels, including before the
  // root, so any step that counted them as nodes would miss its target.
  const std::string kiv =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- type -->\n<!-- name -->\n"
      "<kiv version=\"0.90\">\n  <page><title>検索</title></page>\n  <!-- user -->\n"
      "  <usersetting>\n    <globalpage>\n      <nexturl>\n        <link>\n"
      "          <regexp>regexp</regexp>\n          <!-- patterns -->\n"
      "          <item>next\\.html</item>\n          <item></item>\n"
      "          <item>次へ</item>\n        </link>\n      </nexturl>\n"
      "      <regexpreplace> $1 </regexpreplace>\n    </globalpage>\n  </usersetting>\n"
      "</kiv>\n";
  Libxml2Xml xml;
  std::unique_ptr<XmlDocument> doc = xml.Parse(kiv);
  ASSERT_NE(doc, nullptr);
  XmlElement* kiv_root = doc->Root();
  EXPECT_EQ(kiv_root->Attribute("version"), "0.90");
  EXPECT_EQ(kiv_root->FirstChild()->NextSibling()->Name(), "usersetting");
  XmlElement* link = kiv_root->Find("usersetting/globalpage/nexturl/link");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->FirstChild()->Name(), "regexp");
  EXPECT_EQ(link->Find("regexp")->Text(), "regexp");
  std::vector<std::string> items;
  // The empty item must stay in the list as an empty string. Skipping it would shift the patterns
  // that follow.
  for (XmlElement* item = link->Find("item"); item != nullptr; item = item->NextSibling()) {
    items.push_back(item->Text());
  }
  EXPECT_EQ(items, (std::vector<std::string>{"next\\.html", "", Sj("次へ")}));
  // Spaces inside an element that holds text are content and stay, unlike the whitespace between
  // elements.
  EXPECT_EQ(kiv_root->Find("usersetting/globalpage/regexpreplace")->Text(), " $1 ");
  EXPECT_EQ(kiv_root->Find("page/title")->Text(), Sj("検索"));
  EXPECT_EQ(kiv_root->Find("usersetting/globalpage/missing"), nullptr);
  // TextAt turns both a path that leads nowhere and a null start element into an empty string, so
  // callers need no null check. Find itself returns null.
  EXPECT_EQ(TextAt(kiv_root, "usersetting/globalpage/missing"), "");
  EXPECT_EQ(TextAt(kiv_root, "usersetting/globalpage/nexturl/link/regexp"), "regexp");
  EXPECT_EQ(TextAt(nullptr, "page"), "");
  // The path goes one step below an element that holds only text, which must end in null.
  EXPECT_EQ(kiv_root->Find("usersetting/globalpage/nexturl/link/regexp/item"), nullptr);
  // This compares pointers, so two ways to the same node must hand out the same XmlElement object.
  EXPECT_EQ(kiv_root->Find("usersetting/globalpage"), kiv_root->Find("usersetting")->FirstChild());
}

TEST(Libxml2XmlTest, CreatedDocumentSurvivesSaveAndLoad) {
  Libxml2Xml xml;
  testing_support::TempDir dir;
  const std::filesystem::path path = dir / "site.kiv";
  std::unique_ptr<XmlDocument> doc = xml.Create("kiv");
  ASSERT_NE(doc, nullptr);
  XmlElement* root = doc->Root();
  root->SetAttribute("version", "0.90");
  // XML forbids "--" inside a comment and "-" at its end. Written unchanged, this text would make
  // the saved file unreadable, and the Load below would fail.
  root->AppendComment("site -- user-");
  XmlElement* page = root->AppendChild("page");
  ASSERT_NE(page, nullptr);
  page->AppendChild("title")->SetText(Sj("検索~\\①"));
  // These characters have a meaning in markup, so they must be escaped on saving and come back
  // unchanged.
  page->AppendChild("link")->SetText("http://h/?a=1&b=<2>\"'");
  // The literal is split so that "b" is not read as a digit of \x01, and the length 5 keeps the
  // zero byte: a, 01, b, 00, c. XML 1.0 cannot hold either control byte, so each comes back as
  // "?", giving "a?b?c".
  page->AppendChild("control")->SetText(
      std::string("a\x01"
                  "b\0c",
                  5));
  page->AppendChild("number");
  XmlElement* date = page->AppendChild("date");
  date->SetText("old");
  // A second SetText replaces the first text; if it appended, the loaded date would start with
  // "old".
  date->SetText("2004-06-03T21:05:09+09:00");
  ASSERT_TRUE(doc->Save(path));

  const std::string bytes = common::ReadWholeFile(path).value_or("");
  EXPECT_TRUE(bytes.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>")) << bytes;
  EXPECT_NE(bytes.find("検索~\\①"), std::string::npos) << "written as UTF-8";

  std::unique_ptr<XmlDocument> loaded = xml.Load(path);
  ASSERT_NE(loaded, nullptr) << bytes;
  XmlElement* kiv = loaded->Root();
  EXPECT_EQ(kiv->Name(), "kiv");
  EXPECT_EQ(kiv->Attribute("version"), "0.90");
  EXPECT_EQ(kiv->Find("page/title")->Text(), Sj("検索~\\①"));
  EXPECT_EQ(kiv->Find("page/link")->Text(), "http://h/?a=1&b=<2>\"'");
  EXPECT_EQ(kiv->Find("page/control")->Text(), "a?b?c");
  // An element that never got a text must still exist after loading, which is different from a
  // missing one.
  ASSERT_NE(kiv->Find("page/number"), nullptr);
  EXPECT_EQ(kiv->Find("page/number")->Text(), "");
  EXPECT_EQ(kiv->Find("page/date")->Text(), "2004-06-03T21:05:09+09:00");

  // Saving again replaces the file.
  kiv->Find("page/title")->SetText("renamed");
  ASSERT_TRUE(loaded->Save(path));
  std::unique_ptr<XmlDocument> again = xml.Load(path);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Root()->Find("page/title")->Text(), "renamed");
  // Save does not create the parent folder; it reports the failure by returning false.
  EXPECT_FALSE(loaded->Save(dir / "missing" / "site.kiv"));
}

TEST(Libxml2XmlTest, RefusesNamesThatWouldMakeBadDocuments) {
  Libxml2Xml xml;
  EXPECT_EQ(xml.Create(""), nullptr);
  EXPECT_EQ(xml.Create("a b"), nullptr);
  std::unique_ptr<XmlDocument> doc = xml.Create("r");
  // In turn: empty, a leading digit, a space, a prefix that the document does not declare, and a
  // markup character.
  for (const char* name : {"", "1x", "a b", "dc:date", "a<b"}) {
    EXPECT_EQ(doc->Root()->AppendChild(name), nullptr) << name;
  }
  doc->Root()->SetAttribute("a b", "x");
  // SetAttribute is given a bad name and its effect is checked by parsing the output again:
  // written as it stands, the name would make the start tag malformed.
  EXPECT_NE(xml.Parse(doc->ToUtf8()), nullptr);
}

class XmlMalformedTable : public ::testing::TestWithParam<std::string> {};

TEST_P(XmlMalformedTable, FailsCleanly) {
  Libxml2Xml xml;
  EXPECT_EQ(xml.Parse(GetParam()), nullptr);
}

// Without a declaration the bytes FF FE are read as UTF-8, where they are invalid. In the cut
// character, 87 is a lead byte and the "<" of the end tag is no valid second byte. In the last
// document "a" has 10 characters and each of the eight further entities multiplies by ten, so "i"
// would reach 1,000,000,000.
INSTANTIATE_TEST_SUITE_P(Documents, XmlMalformedTable,
                         ::testing::Values("", "plain text", "<r>", "<r></s>", "<a/><b/>",
                                           "<r>&undefined;</r>", "<r>\xff\xfe</r>",
                                           // A cut double-byte character in a Shift_JIS document.
                                           Declared("Shift_JIS", "\x87"),
                                           Declared("no-such-encoding", "x"),
                                           // Entities that expand a billion times.
                                           "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">"
                                           "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY "
                                           "c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                                           "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY "
                                           "e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                                           "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY "
                                           "g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
                                           "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\"><!ENTITY "
                                           "i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">"
                                           "]><r>&i;</r>"));

// A document that declares entities is refused before anything is expanded: a wide expansion
// (each of 60,000 references to a 10 KB entity), and references in an attribute value, which
// the parser expands again for every use.
TEST(Libxml2XmlTest, RefusesDocumentsThatDeclareEntities) {
  Libxml2Xml xml;
  const std::string entity = "<!DOCTYPE r [<!ENTITY a \"" + std::string(10000, 'x') + "\">]>";
  // About 180 KB of references would expand to 60,000 times 10,000 bytes, or 600 MB. The attribute
  // below would reach 40 MB.
  std::string wide = entity + "<r>";
  for (int i = 0; i < 60000; ++i) wide += "&a;";
  wide += "</r>";
  std::string attribute = entity + "<r v=\"";
  for (int i = 0; i < 4000; ++i) attribute += "&a;";
  attribute += "\"/>";
  // The last two documents declare an entity but do not use it, so the declaration alone must be
  // enough for a refusal.
  const std::string documents[] = {
      wide,
      attribute,
      "<!DOCTYPE r [<!ENTITY a \"x\">]><r/>",
      "<!DOCTYPE r [<!ENTITY % p \"<!ENTITY a 'x'>\">]><r/>",
  };
  for (const std::string& document : documents) {
    EXPECT_EQ(xml.Parse(document), nullptr) << document.substr(0, 60);
  }
  // Predefined entities and character references are no declarations.
  std::unique_ptr<XmlDocument> doc = xml.Parse("<!DOCTYPE r><r a=\"&lt;&#x41;\">&amp;&#66;</r>");
  // A DOCTYPE that declares nothing is accepted.
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->Root()->Text(), "&B");
  EXPECT_EQ(doc->Root()->Attribute("a"), "<A");
}

TEST(Libxml2XmlTest, TextsAndValuesAreCutAtTheCap) {
  Libxml2Xml xml(10);
  std::unique_ptr<XmlDocument> doc =
      xml.Parse(Declared("UTF-8", "<a>12345</a><b>678" + std::string("\xe6\xa4\x9c") + "</b>"));
  ASSERT_NE(doc, nullptr);
  // The root's text joins the texts of its children, 5 + 3 = 8 bytes. The kanji takes 3 bytes in
  // UTF-8 and would end at 11, though in CP932 it takes 2 and would fit exactly. So the cap counts
  // UTF-8 bytes, and a character is dropped whole instead of being split.
  EXPECT_EQ(doc->Root()->Text(), "12345678");  // the kanji would end past byte 10
  EXPECT_EQ(doc->Root()->Find("a")->Text(), "12345");
  doc->Root()->SetAttribute("v", std::string(20, 'y'));
  EXPECT_EQ(doc->Root()->Attribute("v"), std::string(10, 'y'));
}

TEST(Libxml2XmlTest, MissingFileFailsCleanly) {
  Libxml2Xml xml;
  testing_support::TempDir dir;
  EXPECT_EQ(xml.Load(dir / "none.kiv"), nullptr);
}

TEST(Libxml2XmlTest, NeverLoadsExternalEntitiesOrDtds) {
  Libxml2Xml xml;
  testing_support::TempDir dir;
  // The files must really exist; otherwise the checks below would pass merely because there was
  // nothing to load.
  ASSERT_TRUE(common::WriteFileAtomic(dir / "secret.txt", "SECRET"));
  ASSERT_TRUE(common::WriteFileAtomic(dir / "x.dtd", "<!ENTITY e \"SECRET\">"));
  const std::string base = "file://" + dir.path().string() + "/";
  // Three ways to pull in a file: an external entity, an external DTD, and a parameter entity that
  // brings in the DTD from inside the document.
  const std::vector<std::string> documents = {
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + base + "secret.txt\">]><r>a&x;b</r>",
      "<!DOCTYPE r SYSTEM \"" + base + "x.dtd\"><r>a&e;b</r>",
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + base + "x.dtd\">%p;]><r>a&e;b</r>"};
  for (const std::string& document : documents) {
    std::unique_ptr<XmlDocument> doc = xml.Parse(document);
    if (doc == nullptr) continue;  // refusing the document is fine too
    EXPECT_EQ(doc->Root()->Text().find("SECRET"), std::string::npos) << document;
    EXPECT_EQ(doc->ToUtf8().find("SECRET"), std::string::npos) << document;
  }
}

TEST(Libxml2XmlTest, ThreadsParseAtTheSameTime) {
  Libxml2Xml xml;
  const std::string sjis = Declared("Shift_JIS", kSjisText);
  const std::string euc = Declared("EUC-JP", kEucText);
  std::vector<int> failures(4, 0);
  // One Libxml2Xml is shared by all the threads. Each thread counts in its own slot of a vector
  // whose size is already fixed, so the counters need no lock.
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        // Neighbouring threads take opposite encodings in the same round: at i = 0, thread 0
        // parses EUC-JP and thread 1 Shift_JIS.
        std::unique_ptr<XmlDocument> doc = xml.Parse((i + t) % 2 ? sjis : euc);
        if (doc == nullptr || doc->Root()->Text() != Sj("検索~\\①")) ++failures[t];
        // A failing parse is mixed in after each good one, so an error in one thread must not
        // spoil the result of another.
        if (xml.Parse("<r>") != nullptr) ++failures[t];
      }
    });
  }
  // The threads refer to local variables, so they must be joined before the counters are read and
  // before the function returns.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace platform
