// zarn --headless --collect over a gallery page written as today's sites write them:
// lazy-loading attributes behind an inline placeholder, srcset and picture sources, og:image,
// a download named by its server (Content-Disposition) and a file that first answers "429
// busy". The gallery is a page the collect page links, read by a page worker's analysis.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "crawler/download/integration/support/file_site_server.h"
#include "crawler/download/ui/support/zarn_process.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace zarn {
namespace {

using test_support::FilesBelow;
using test_support::Finished;
using test_support::RunZarn;
using test_support::ZarnBinary;

// The gallery is read either as the collect page itself (its document's links and images,
// and the lazy images of its body; its og:image in the head is not among them) or as a page
// the collect page links (a page worker's analysis, og:image included).
struct GalleryCase {
  const char* start;     // the collect page
  const char* prefix;    // what names of its files begin with after the keyword
  bool page_image_read;  // the og:image of the gallery's head
};

class HeadlessGallery : public ::testing::TestWithParam<GalleryCase> {};

TEST_P(HeadlessGallery, CollectsEveryWantedImageWholeUnderItsName) {
  const GalleryCase& c = GetParam();
  if (!std::filesystem::exists(ZarnBinary())) GTEST_SKIP() << "zarn is not built";
  test_support::FileSiteServer site;
  // Photos are collected from 10,000 bytes: the small candidates are passed over by size.
  const std::vector<std::string> wanted = {"lazy", "big", "pic2x", "cover", "later", "12345"};
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    site.Put(wanted[i] + ".jpg", std::string(30000, static_cast<char>('a' + i)));
  }
  site.Put("small.jpg", std::string(100, 's'));
  site.Put("pic1x.jpg", std::string(100, 'p'));
  site.Put("12345.jpg#disposition",
           "attachment; filename=\"fallback.jpg\"; filename*=UTF-8''%E5%86%99%E7%9C%9F.jpg");
  site.Put("index.html",
           "<html><head><title>Gallery</title></head><body>"
           "<a href=\"/f/gallery.html\">the gallery</a></body></html>");
  site.Put("gallery.html",
           "<html><head><title>Gallery</title>"
           "<meta property=\"og:image\" content=\"/f/cover.jpg\"></head><body>"
           "<img src=\"data:image/gif;base64," +
               std::string(400, 'R') +
               "\" data-src=\"/f/lazy.jpg\">"
               "<img srcset=\"/f/small.jpg 300w, /f/big.jpg 1200w\" src=\"/f/small.jpg\">"
               "<picture><source srcset=\"/f/pic1x.jpg 1x, /f/pic2x.jpg 2x\"></picture>"
               "<a href=\"/named/12345.jpg\">download</a> <a href=\"/busy/later.jpg\">later</a>"
               "</body></html>");
  testing_support::TempDir home;
  testing_support::TempDir down;
  const Finished run =
      RunZarn({"--home", home.path().string(), "--headless", "--collect", site.Url(c.start),
               "--threads", "3", "--tempo", "0", "--down", down.path().string()},
              home / "stderr.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::filesystem::path keyword_folder = down.path() / "Gallery";
  const std::string k = std::string("Gallery") + c.prefix;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (wanted[i] == "cover" && !c.page_image_read) continue;
    names.push_back(wanted[i] == "12345" ? "\xE5\x86\x99\xE7\x9C\x9F" : wanted[i]);
    // Each whole, with its own bytes; the server-named file holds the body of its address.
    EXPECT_EQ(testing_support::ReadFile(keyword_folder / "jpg" / (k + names.back() + "_30000.jpg")),
              std::string(30000, static_cast<char>('a' + i)))
        << names.back();
  }
  std::vector<std::string> files;
  for (const std::string& name : names) files.push_back("jpg/" + k + name + "_30000.jpg");
  std::sort(files.begin(), files.end());
  EXPECT_EQ(FilesBelow(keyword_folder), files) << run.err;
  EXPECT_NE(run.err.find("エラー 0 件"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(AsCollectPageOrLinkedPage, HeadlessGallery,
                         ::testing::Values(GalleryCase{"/f/gallery.html", "", false},
                                           GalleryCase{"/f/index.html", "-", true}));

}  // namespace
}  // namespace zarn
