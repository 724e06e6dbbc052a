/*
 * Checks both directions of the resume file's text: ReadCemetery turns quoted CSV lines into
 * report rows, and CemeteryText writes such lines from the resume and download lists. A line holds
 * name, size, URL, time, path and bytes on disk, in that order, while a row also carries a
 * caption, a percent and a state. Row cells are CP932, so the tests convert them before comparing
 * with the literals here. The writing test ends by reading its own output back, which ties the two
 * directions together.
 */
#include "crawler/download/cemetery_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/codeset.h"
#include "common/sj.h"

namespace zarn {
namespace {

// Accepts whatever path it is given, so a row's state in these tests does not depend on where its
// file lies.
bool AnyPath(const std::string&) { return true; }

// Flattens a row to its caption followed by its cells in column order, as UTF-8, so that one
// comparison covers the whole row.
std::vector<std::string> Cells(const ReportRow& row) {
  std::vector<std::string> out = {row.caption};
  for (const std::string& cell : row.cells) out.push_back(common::Cp932ToUtf8(cell));
  return out;
}

TEST(CemeteryFile, ReadsEveryWellFormedRowThatIsNotComplete) {
  const struct {
    const char* name;
    // A std::string and not a char pointer, because the junk case starts with a NUL byte that
    // would end a C string.
    std::string text;
    std::vector<std::vector<std::string>> rows;
  } cases[] = {
      {"one row, percent truncated",
       "\"a.jpg\",\"3000\",\"http://h/a.jpg\",\"10:20:30\",\"/d/a.jpg\",\"1999\"\r\n",
       {{"0", "a.jpg", "3,000", "1,999", "66", "待機", "http://h/a.jpg", "10:20:30", "/d/a.jpg"}}},
      {"complete and beyond skipped",
       "\"a\",\"10\",\"u1\",\"t\",\"p1\",\"10\"\r\n\"b\",\"10\",\"u2\",\"t\",\"p2\",\"11\"\r\n"
       "\"c\",\"10\",\"u3\",\"t\",\"p3\",\"9\"\r\n",
       {{"0", "c", "10", "9", "90", "待機", "u3", "t", "p3"}}},
      {"lines ended by LF alone, no final line break",
       "\"a\",\"2000\",\"u1\",\"t\",\"p1\",\"0\"\n\"b\",\"2000\",\"u2\",\"t\",\"p2\",\"1000\"",
       {{"0", "a", "2,000", "0", "0", "待機", "u1", "t", "p1"},
        {"1", "b", "2,000", "1,000", "50", "待機", "u2", "t", "p2"}}},
      {"a line whose numbers do not parse is left out, the next ones read",
       "\"a\",\"20\",\"u1\",\"t\",\"p1\",\"5\"\r\n\"b\",\"2x0\",\"u2\",\"t\",\"p2\",\"5\"\r\n"
       "\"c\",\"20\",\"u3\",\"t\",\"p3\",\"5\"\r\n",
       {{"0", "a", "20", "5", "25", "待機", "u1", "t", "p1"},
        {"1", "c", "20", "5", "25", "待機", "u3", "t", "p3"}}},
      {"a line cut by a line break in a path is left out, the next ones read",
       "\"a\",\"20\",\"u1\",\"t\",\"/d/x\r\n"
       "y\",\"5\"\r\n\"c\",\"20\",\"u3\",\"t\",\"p3\",\"5\"\r\n",
       {{"0", "c", "20", "5", "25", "待機", "u3", "t", "p3"}}},
      {"too few fields leave the line out",
       "\"a\",\"20\",\"u1\"\r\n\"c\",\"20\",\"u3\",\"t\",\"p3\",\"5\"\r\n",
       {{"0", "c", "20", "5", "25", "待機", "u3", "t", "p3"}}},
      {"a huge bytes field gives its percent without overflow",
       "\"h\",\"9223372036854775807\",\"u\",\"t\",\"p\",\"9223372036854775806\"\r\n",
       {{"0", "h", "9,223,372,036,854,775,807", "9,223,372,036,854,775,806", "99", "待機", "u", "t",
         "p"}}},
      {"binary junk", std::string("\x00\xff\x81\"\x7f,,\r\n\x01", 10), {}},
      {"an empty file", "", {}},
  };
  // Captions count the rows kept, not the lines read: with line "b" left out, "c" gets caption 1.
  // The percent is cut, not rounded: 1999 of 3000 is 66.6 and shows as 66. In the huge case, bytes
  // times 100 would not fit 64 bits, yet 99 is expected.
  for (const auto& c : cases) {
    std::vector<std::vector<std::string>> got;
    for (const ReportRow& row : ReadCemetery(c.text, 0, AnyPath)) got.push_back(Cells(row));
    EXPECT_EQ(got, c.rows) << c.name;
  }
}

TEST(CemeteryFile, APathRefusedLoadsAsErrorAndCaptionsFollowTheRowsAlreadyListed) {
  const std::string text =
      "\"in\",\"20\",\"u1\",\"t\",\"/down/x\",\"5\"\r\n"
      "\"out\",\"20\",\"u2\",\"t\",\"/etc/passwd\",\"5\"\r\n";
  // The 7 is the caption of the first row read. A refused path does not drop its row: the row is
  // still listed, but in the error state.
  const auto rows =
      ReadCemetery(text, 7, [](const std::string& path) { return path.rfind("/down/", 0) == 0; });
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].caption, "7");
  EXPECT_EQ(rows[1].caption, "8");
  EXPECT_EQ(common::Cp932ToUtf8(rows[0].cells[kRsState]), "待機");
  EXPECT_EQ(common::Cp932ToUtf8(rows[1].cells[kRsState]), "Error");
}

TEST(CemeteryFile, AMegabyteLineAndManyLinesAreRead) {
  const std::string long_name(1 << 20, 'n');
  std::string text = "\"" + long_name + "\",\"20\",\"u\",\"t\",\"p\",\"5\"\r\n";
  for (int i = 0; i < 100000; ++i) text += "\"a\",\"20\",\"u\",\"t\",\"p\",\"5\"\r\n";
  const auto rows = ReadCemetery(text, 0, AnyPath);
  // One long line plus 100000 short ones; captions start at 0, so the last is 100000.
  ASSERT_EQ(rows.size(), 100001u);
  EXPECT_EQ(rows[0].cells[kRsName], long_name);
  EXPECT_EQ(rows.back().caption, "100000");
}

// Serves both lists, whose eight columns stand in the same order here.
ReportRow Row(const std::string& caption, std::array<const char*, 8> cells) {
  ReportRow row;
  row.caption = caption;
  for (std::size_t i = 0; i < cells.size(); ++i) row.cells[i] = common::Utf8ToCp932(cells[i]);
  return row;
}

TEST(CemeteryFile, WritesTheResumeRowsThenTheDownloadsCutOffWithBytes) {
  ResumeList resume;
  resume.Append(Row("0", {"写真.jpg", "12,345", "1,000", "8", "Error", "http://h/a,b.jpg",
                          "09:00:00", "/down/kw/jpg/写真_12345.jpg"}));
  DownloadList downloads;
  downloads.Append(Row("1", {"run.jpg", "5,000", "2,500", "50", "実行", "http://h/run.jpg",
                             "10:00:00", "/down/kw/jpg/run_5000.jpg"}));
  // Neither "fresh", with no bytes received, nor "done", already complete, may reach the file.
  downloads.Append(Row(
      "2", {"fresh.jpg", "5,000", "0000", "0", "実行", "http://h/fresh.jpg", "10:00:00", "----"}));
  downloads.Append(Row("3", {"done.jpg", "5,000", "5,000", "100", "完了", "http://h/done.jpg",
                             "10:00:00", "/down/kw/jpg/done_5000.jpg"}));
  const std::string text = CemeteryText(resume, downloads, "11:22:33");
  // Commas go from the fields: "12,345" becomes 12345, and the URL's "a,b" becomes "ab". The
  // resume row keeps its own time, while the download gets the time passed in, 11:22:33 instead of
  // 10:00:00.
  EXPECT_EQ(common::Cp932ToUtf8(text),
            "\"写真.jpg\",\"12345\",\"http://h/ab.jpg\",\"09:00:00\","
            "\"/down/kw/jpg/写真_12345.jpg\",\"1000\"\r\n"
            "\"run.jpg\",\"5000\",\"http://h/run.jpg\",\"11:22:33\","
            "\"/down/kw/jpg/run_5000.jpg\",\"2500\"\r\n");

  // Read back, both come again as waiting rows.
  const auto rows = ReadCemetery(text, 0, AnyPath);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(common::Cp932ToUtf8(rows[0].cells[kRsName]), "写真.jpg");
  EXPECT_EQ(rows[1].cells[kRsOnDisk], "2,500");
}

}  // namespace
}  // namespace zarn
