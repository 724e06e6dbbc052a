#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

// The list-file format: one row a line, `"` + address + `","` + title + `"`, CR LF, CP932 bytes,
// nothing escaped. A web address is written and read in its wire form (common/wire_address.h,
// plain ASCII); a title character CP932 lacks is its character reference. Pure; any thread.

// One row's line, line end included.
std::string ListFileLine(std::string_view url, std::string_view title);

struct ListFileRow {
  std::string url;
  std::string title;
};

// The rows of a list file, read as UTF-8 when the file is UTF-8 (common::TextFileToCp932), as
// CP932 otherwise. Lines end with CR LF, LF or CR (a last line needs no end); each is
// read as a comma text, the first field the address, the second the title, others ignored. A
// line with fewer than two fields (an empty one too) ends the rows there: `complete` is then
// false.
struct ListFileRows {
  std::vector<ListFileRow> rows;
  bool complete = true;
};
ListFileRows ReadListFileRows(std::string_view bytes);

}  // namespace vorlane
