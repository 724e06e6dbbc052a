/*
 * Writes generated pieces through a FileSink into a temporary folder and compares the file with
 * the same pieces joined in memory. The order is Open, then Write, with Begin to start over, then
 * Close. Errors can surface at Write or only at Close, so both are checked.
 */
#include "platform/core/curl_file_sink.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace platform::curl_detail {
namespace {

// The values repeat only every 251 bytes, a length that does not divide the 16 KiB pieces, so a
// lost, shifted or swapped piece changes the comparison.
std::string Bytes(std::size_t size, char seed) {
  std::string out(size, '\0');
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<char>(seed + i * 7 % 251);
  return out;
}

TEST(FileSinkTest, GatheredPiecesReachTheFileInOrderAndARestartDropsThem) {
  testing_support::TempDir folder;
  const struct {
    const char* what;
    std::vector<std::size_t> pieces;
    bool restart_after_first;
  } cases[] = {
      {"curl's 16 KiB pieces", std::vector<std::size_t>(40, 16 * 1024), false},
      {"single bytes", std::vector<std::size_t>(3000, 1), false},
      {"a piece above the buffer between small ones", {100, 1 << 20, 100}, false},
      {"a restart after gathered bytes", {5000, 70000, 300}, true},
  };
  for (const auto& c : cases) {
    const auto path = folder / "file.bin";
    FileSink sink;
    ASSERT_FALSE(sink.Open({path, 0})) << c.what;
    std::string expected;
    char seed = 'a';
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      // Each piece gets its own seed, so two pieces of the same size still differ.
      const std::string piece = Bytes(c.pieces[i], seed++);
      ASSERT_TRUE(sink.Write(piece.data(), piece.size())) << c.what;
      expected += piece;
      if (i == 0 && c.restart_after_first) {
        // In the last case the first 5000 bytes are dropped here, so the file must end up with
        // 70000 + 300 bytes.
        ASSERT_TRUE(sink.Begin(0));  // the whole resource instead of the range
        expected.clear();
      }
    }
    EXPECT_FALSE(sink.Close()) << c.what;
    EXPECT_EQ(testing_support::ReadFile(path), expected) << c.what;
  }
}

TEST(FileSinkTest, AFullDiskIsReportedEvenWhenItShowsOnlyAtTheClose) {
  testing_support::TempDir folder;
  FileSink sink;
  ASSERT_FALSE(sink.Open({folder / "file.bin", 0}));
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
  // sink can report.
  const auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old;
  limit.rlim_cur = 20000;  // a disk with room for 20,000 bytes, as a writer sees it
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const std::string piece = Bytes(16 * 1024, 'x');
  bool written = sink.Write(piece.data(), piece.size());
  // Two pieces make 32768 bytes, which cross the limit of 20000 whether the sink writes at once or
  // gathers first.
  written = written && sink.Write(piece.data(), piece.size());
  const TransferError closed = sink.Close();
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, old_handler);
  EXPECT_TRUE(!written || closed);
  // Told apart from other file errors, so that the run can say the disk is full.
  EXPECT_EQ((written ? closed : sink.error()).kind, TransferErrorKind::kDiskFull);
}

}  // namespace
}  // namespace platform::curl_detail
