// zarn --headless --collect over a gallery page written as today's sites write them:
// lazy-loading attributes behind an inline placeholder, srcset and picture sources, og:image,
// a download named by its server (Content-Disposition) and a file that first answers "429
// busy". The gallery is a page the collect page links, read by a page worker's analysis.
#include <gtest/gtest.h>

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

TEST(HeadlessGallery, CollectsEveryWantedImageWholeUnderItsName) {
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
      RunZarn({"--home", home.path().string(), "--headless", "--collect", site.Url("/f/index.html"),
               "--threads", "3", "--tempo", "0", "--down", down.path().string()},
              home / "stderr.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::filesystem::path keyword_folder = down.path() / "Gallery";
  const std::string k = "Gallery-";  // files of a crawled page carry its title and "-"
  EXPECT_EQ(FilesBelow(keyword_folder),
            (std::vector<std::string>{"jpg/" + k + "big_30000.jpg", "jpg/" + k + "cover_30000.jpg",
                                      "jpg/" + k + "later_30000.jpg", "jpg/" + k + "lazy_30000.jpg",
                                      "jpg/" + k + "pic2x_30000.jpg",
                                      "jpg/" + k + "\xE5\x86\x99\xE7\x9C\x9F_30000.jpg"}))
      << run.err;
  // Each whole, with its own bytes; the server-named file holds the body of its address.
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const std::string name = wanted[i] == "12345" ? "\xE5\x86\x99\xE7\x9C\x9F" : wanted[i];
    EXPECT_EQ(testing_support::ReadFile(keyword_folder / "jpg" / (k + name + "_30000.jpg")),
              std::string(30000, static_cast<char>('a' + i)))
        << name;
  }
  EXPECT_NE(run.err.find("エラー 0 件"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace zarn
