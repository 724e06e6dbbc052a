/*
 * Checks how a candidate entry becomes a file on disk. ParseCandidate splits the entry into URL
 * parts and an explanation, DownloadFileName joins explanation, document and size into one file
 * name, and TypeFolderText and TargetPathText place that name under the download folder. Names are
 * built in CP932 but limited by their UTF-8 length on disk, so several tests convert a name before
 * measuring it. VolumeText, which words the downloaded amount, is checked at the end.
 */
#include "crawler/download/download_naming.h"

#include <gtest/gtest.h>

#include <cctype>

#include "common/codeset.h"
#include "crawler/download/download_candidate.h"
#include "crawler/download/volume_text.h"

namespace zarn {
namespace {

// The size goes in before the document's first dot, not its last: "a.b.jpg" becomes
// "a_12345.b.jpg". A size of -1 is written as it stands.
TEST(DownloadFileName, FollowsTheNamingExamples) {
  const struct {
    const char* explanation;
    const char* document;
    std::int64_t size;
    const char* name;
  } cases[] = {
      {"Spring trip-", "photo.jpg", 12345, "Spring trip-photo_12345.jpg"},
      {"", "a.b.jpg", 12345, "a_12345.b.jpg"},
      {"", "setup.exe", -1, "setup_-1.exe"},
      // A separator in the explanation never makes a folder of it.
      {"../../etc/", "x.jpg", 10, ".._.._etc_x_10.jpg"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DownloadFileName(c.explanation, c.document, c.size), c.name) << c.document;
  }
}

TEST(DownloadFileName, KeepsTheDocumentSizeAndExtensionWhenCutTo255Bytes) {
  // 100 double-byte characters: 200 CP932 bytes, 300 bytes on disk.
  std::string explanation;
  for (int i = 0; i < 100; ++i) explanation += common::Utf8ToCp932("写");
  // The tail "photo_123456.jpeg" takes 17 bytes, which leaves 238 of 255 for the explanation. That
  // is room for 79 characters of 3 bytes, 237 in all, so the name ends at 254 bytes.
  const std::string name = DownloadFileName(explanation, "photo.jpeg", 123456);
  const std::string on_disk = common::Cp932ToUtf8(name);
  EXPECT_LE(on_disk.size(), kMaxFileNameBytes);
  // A character takes 3 bytes on disk, so cutting no more than needed leaves at most 2 bytes
  // unused.
  EXPECT_GT(on_disk.size(), kMaxFileNameBytes - 3);  // only whole characters went
  EXPECT_TRUE(on_disk.ends_with("photo_123456.jpeg")) << on_disk;
  EXPECT_TRUE(on_disk.starts_with("写写")) << on_disk;
}

TEST(DownloadFileName, IsOneComponentOnOneLineWithEveryCharacterOfTitleAndDocument) {
  const struct {
    const char* name;
    // Strings with an explicit length, because two of the cases hold a NUL in the middle.
    std::string explanation;
    std::string document;
    std::string file_name;
  } cases[] = {
      {"control characters dropped",
       "a\x1b[31m\x07"
       "b\tc\r\nd-",
       "x.jpg", "a[31mbcd-x_7.jpg"},
      // A lead byte before "/", NUL or a line break is no character with it.
      {"lead byte before a separator", std::string("\x83/\x83\0\x83\n-", 7), "x.jpg",
       "\x83_\x83_\x83-x_7.jpg"},
      {"lead byte before a separator in the document", "", std::string("a\x81/\x81\0.jpg", 9),
       "a\x81_\x81__7.jpg"},
      {"encoded UTF-8 is read back", "", "%E5%86%99%E7%9C%9F%F0%9F%98%80.jpg",
       "\x8e\xca\x90\x5e&#x1F600;_7.jpg"},
      {"ASCII and broken escapes stay", "", "a%2Fb%20%E5%86.jpg", "a%2Fb%20%E5%86_7.jpg"},
      {"title characters beyond CP932 stay", "Caf&#xE9; \x81\x60&#x20BB7;-", "x.jpg",
       "Caf&#xE9; \x81\x60&#x20BB7;-x_7.jpg"},
  };
  // A slash and a NUL each turn into "_", while line breaks and other control characters vanish. A
  // lead byte must not swallow the slash after it as its second half, or the separator would slip
  // through. "%2F" stays encoded, since decoding it would bring a separator into the name.
  for (const auto& c : cases) {
    EXPECT_EQ(DownloadFileName(c.explanation, c.document, 7), c.file_name) << c.name;
  }
}

TEST(DownloadFileName, FitsOneNameOnDiskCuttingWholeCharactersAndEscapes) {
  // An extension of 100 CP932 bytes is 150 bytes on disk; two of them overflow a name.
  std::string wide;
  // 50 characters of 2 bytes in CP932 and 3 bytes in UTF-8.
  for (int i = 0; i < 50; ++i) wide += common::Utf8ToCp932("写");
  const struct {
    const char* name;
    std::string explanation;
    std::string document;
  } cases[] = {
      {"wide second part", "", "a." + wide + wide},
      {"half-width kana, 3 bytes each on disk", "", "a." + std::string(150, '\xb6')},
      {"the 100-byte cut meets an escape", "",
       [] {
         // After the dot, "yy" and 32 escapes make 98 bytes; the 33rd would end at 101, so a plain
         // cut at 100 would leave a broken "%2".
         std::string s = "x.yy";
         for (int i = 0; i < 40; ++i) s += "%2F";
         return s;
       }()},
      {"wide first part and second part", wide + wide, wide + wide + "." + wide + wide},
      {"escapes", std::string(40, 'e'), std::string(300, 'b') + "." + "%2F%2F%2F%2F%2F%2F"},
      {"references", "", "x." + std::string(30, 'y') + "%F0%9F%98%80%F0%9F%98%80"},
      {"emoji title",
       [] {
         std::string s;
         // Each reference is 9 bytes in the CP932 name but one 4-byte character on disk: 320 bytes
         // there, still too long for one name.
         for (int i = 0; i < 80; ++i) s += "&#x1F600;";
         return s;
       }(),
       "x.jpg"},
  };
  for (const auto& c : cases) {
    const std::string name = DownloadFileName(c.explanation, c.document, 123456);
    const std::string on_disk = common::Cp932ToUtf8(name);
    EXPECT_LE(on_disk.size(), kMaxFileNameBytes) << c.name;
    // However much is cut on either side, the size must stay whole between the two parts.
    EXPECT_NE(on_disk.find("_123456."), std::string::npos) << c.name;
    EXPECT_EQ(on_disk.find('/'), std::string::npos) << c.name;
    // No escape was cut into: every "%" still has its two hex digits.
    for (std::size_t at = on_disk.find('%'); at != std::string::npos;
         at = on_disk.find('%', at + 1)) {
      EXPECT_LE(at + 3, on_disk.size()) << c.name << ": " << on_disk;
      EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(on_disk[at + 1])) &&
                  std::isxdigit(static_cast<unsigned char>(on_disk[at + 2])))
          << c.name << ": " << on_disk;
    }
    // Whole characters only: the name is valid UTF-8 and no reference was cut.
    EXPECT_EQ(common::Utf8ToCp932(on_disk), name) << c.name;
    // On disk a reference has become its character, so a leftover "&#" means that one was cut.
    EXPECT_EQ(on_disk.find("&#"), std::string::npos) << c.name;
  }
}

// This limit holds for the part after the first dot by itself: the full name would have fitted on
// disk without it.
TEST(DownloadFileName, CutsTheSecondPartTo100Bytes) {
  const std::string document = "a." + std::string(150, 'e');
  EXPECT_EQ(DownloadFileName("", document, 1), "a_1." + std::string(100, 'e'));
}

TEST(TargetPath, StaysInsideTheDownloadFolder) {
  const std::string folder = "/data/Down/";
  // The type folder is lower-cased, so "JPG" and "jpg" files land in the same place.
  const std::string type = TypeFolderText(folder, "kw", "JPG");
  EXPECT_EQ(type, "/data/Down/kw/jpg");
  // An explanation made of parent steps must end up as plain characters of the file name.
  const std::string path = TargetPathText(type, DownloadFileName("../../../", "x.jpg", 5));
  EXPECT_TRUE(IsInsideFolder(path, folder)) << path;
  // The text begins with the folder, but its two parent steps lead to /data/elsewhere/x, so
  // comparing the beginning is not enough.
  EXPECT_FALSE(IsInsideFolder("/data/Down/kw/../../elsewhere/x", folder));
  // The folder is not inside itself.
  EXPECT_FALSE(IsInsideFolder("/data/Down/", folder));
}

TEST(ParseCandidate, SplitsTheEntryAsAUriParserDoes) {
  const struct {
    const char* entry;
    const char* url;
    const char* explanation;
    const char* protocol;
    const char* host;
    // 0 when the URL names no port.
    int port;
    const char* path;
    const char* document;
    const char* extension;
  } cases[] = {
      {"http://h.test/a/b/photo.jpg,Spring trip-", "http://h.test/a/b/photo.jpg", "Spring trip-",
       "http", "h.test", 0, "/a/b/", "photo.jpg", "jpg"},
      {"http://u:p@h.test:8080/x.tar.gz?v=1#top", "http://u:p@h.test:8080/x.tar.gz?v=1#top", "",
       "http", "h.test", 8080, "/", "x.tar.gz", "gz"},
      // "%2F" stays in the document: it is no separator.
      {"http://h.test/d/a%2Fb.zip", "http://h.test/d/a%2Fb.zip", "", "http", "h.test", 0, "/d/",
       "a%2Fb.zip", "zip"},
      {"ftp://f.test/pub/file.lzh,a,b", "ftp://f.test/pub/file.lzh", "a,b", "ftp", "f.test", 0,
       "/pub/", "file.lzh", "lzh"},
      {"http://h.test/dir/", "http://h.test/dir/", "", "http", "h.test", 0, "/dir/", "", ""},
      {"http://h.test", "http://h.test", "", "http", "h.test", 0, "/", "", ""},
  };
  // The first comma ends the URL; later ones belong to the explanation, as in "a,b". User, query
  // and fragment stay in the URL but reach neither host nor document. The extension is what
  // follows the last dot, "gz" for "x.tar.gz", and a URL without a path gets "/".
  for (const auto& c : cases) {
    const DownloadCandidate parsed = ParseCandidate(c.entry);
    EXPECT_EQ(parsed.url, c.url);
    EXPECT_EQ(parsed.explanation, c.explanation);
    EXPECT_EQ(parsed.protocol, c.protocol);
    EXPECT_EQ(parsed.host, c.host);
    EXPECT_EQ(parsed.port, c.port);
    EXPECT_EQ(parsed.path, c.path);
    EXPECT_EQ(parsed.document, c.document);
    EXPECT_EQ(parsed.extension, c.extension) << c.entry;
  }
}

TEST(ParseCandidate, KeepsAtMost190BytesOfWholeCharacters) {
  std::string explanation = "a";
  for (int i = 0; i < 100; ++i) explanation += common::Utf8ToCp932("写");
  const DownloadCandidate parsed = ParseCandidate("http://h.test/x.jpg," + explanation);
  // "a" and 94 double-byte characters make 189 bytes. The 95th would end at 191, so it goes as a
  // whole and byte 190 stays unused.
  EXPECT_EQ(parsed.explanation, explanation.substr(0, 189));
}

// Above 1024 the digits after the dot are the kilobytes left over, not a decimal fraction: 1536 is
// 1 * 1024 + 512 and reads "1.512".
TEST(VolumeText, ShowsKilobytesThenWholeMegabytesAndTheRest) {
  const struct {
    std::int64_t kb;
    const char* text;
  } cases[] = {{0, "0Kbytes"},        {1024, "1024Kbytes"}, {1025, "1.1Mbytes"},
               {1536, "1.512Mbytes"}, {2048, "2.0Mbytes"},  {10240, "10.0Mbytes"}};
  for (const auto& c : cases) EXPECT_EQ(VolumeText(c.kb), c.text) << c.kb;
}

}  // namespace
}  // namespace zarn
