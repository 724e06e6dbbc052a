/*
 * Checks the text functions that stand between a candidate entry and a file on disk, and the one
 * that words a volume. An entry is split into URL, explanation and URL parts; explanation,
 * document and size make a file name, which is joined to a type folder and tested against the
 * download folder. Names are handled as CP932 text, but their length limit counts the UTF-8 bytes
 * they take on disk. Most tests run a table of inputs through one function, and none needs a
 * server or a file.
 */
#include "crawler/download/download_naming.h"

#include <gtest/gtest.h>

#include "common/codeset.h"
#include "crawler/download/download_candidate.h"
#include "crawler/download/volume_text.h"

namespace zarn {
namespace {

// The size goes before the first dot, not the last, so "a.b.jpg" with 12345 becomes
// "a_12345.b.jpg". A size of -1 is written out like any other number.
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

// Only the explanation may shrink. "photo_123456.jpeg" takes 17 of the 255 bytes, which leaves
// 238, room for 79 characters of 3 bytes and a name of 254.
TEST(DownloadFileName, KeepsTheDocumentSizeAndExtensionWhenCutTo255Bytes) {
  // 100 double-byte characters: 200 CP932 bytes, 300 bytes on disk.
  std::string explanation;
  for (int i = 0; i < 100; ++i) explanation += common::Utf8ToCp932("写");
  const std::string name = DownloadFileName(explanation, "photo.jpeg", 123456);
  const std::string on_disk = common::Cp932ToUtf8(name);
  EXPECT_LE(on_disk.size(), kMaxFileNameBytes);
  EXPECT_GT(on_disk.size(), kMaxFileNameBytes - 3);  // only whole characters went
  EXPECT_TRUE(on_disk.ends_with("photo_123456.jpeg")) << on_disk;
  EXPECT_TRUE(on_disk.starts_with("写写")) << on_disk;
}

// What follows the first dot has a limit of its own, and the size in front of it survives the cut.
TEST(DownloadFileName, CutsTheSecondPartTo100Bytes) {
  const std::string document = "a." + std::string(150, 'e');
  EXPECT_EQ(DownloadFileName("", document, 1), "a_1." + std::string(100, 'e'));
}

TEST(TargetPath, StaysInsideTheDownloadFolder) {
  const std::string folder = "/data/Down/";
  const std::string type = TypeFolderText(folder, "kw", "JPG");
  EXPECT_EQ(type, "/data/Down/kw/jpg");
  const std::string path = TargetPathText(type, DownloadFileName("../../../", "x.jpg", 5));
  EXPECT_TRUE(IsInsideFolder(path, folder)) << path;
  // This path starts with the folder's text but climbs out to /data/elsewhere/x, so comparing
  // prefixes alone would accept it.
  EXPECT_FALSE(IsInsideFolder("/data/Down/kw/../../elsewhere/x", folder));
  // The folder does not count as being inside itself.
  EXPECT_FALSE(IsInsideFolder("/data/Down/", folder));
}

// The first comma ends the URL, so later commas belong to the explanation. Port 0 stands for no
// port in the URL, and a missing path becomes "/". The extension follows the last dot, unlike the
// split in DownloadFileName.
TEST(ParseCandidate, SplitsTheEntryAsAUriParserDoes) {
  const struct {
    const char* entry;
    const char* url;
    const char* explanation;
    const char* protocol;
    const char* host;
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

// The single-byte "a" puts the two-byte characters out of step with the limit: 1 + 94 * 2 = 189,
// and a cut at 190 would split the next one.
TEST(ParseCandidate, KeepsAtMost190BytesOfWholeCharacters) {
  std::string explanation = "a";
  for (int i = 0; i < 100; ++i) explanation += common::Utf8ToCp932("写");
  const DownloadCandidate parsed = ParseCandidate("http://h.test/x.jpg," + explanation);
  EXPECT_EQ(parsed.explanation, explanation.substr(0, 189));
}

// Up to and including 1024 the text stays in kilobytes. Above that, the digits after the dot are
// the leftover kilobytes, not a decimal fraction: 1536 is 1 * 1024 + 512, hence "1.512Mbytes".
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
