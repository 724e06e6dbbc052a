/*
 * Tests IniKeyTable, which ties key names to struct members so that one table both reads and
 * writes a section. OuterKeys builds a table for Outer that includes the Inner table twice under
 * different prefixes. The tests then check reading, clamping, writing order and the errors for a
 * bad key list.
 */
#include "common/ini_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "common/file_io.h"
#include "support/temp_dir.h"

namespace common {
namespace {

struct Inner {
  int count = 3;
  bool on = true;
  bool operator==(const Inner&) const = default;
};

struct Outer {
  std::string name = "default";
  std::vector<std::string> words;
  std::vector<std::string> history;
  std::array<Inner, 2> inner;
  bool operator==(const Outer&) const = default;
};

IniKeyTable<Outer> OuterKeys() {
  IniKeyTable<Inner> inner;
  inner.Integer("Count", &Inner::count, IniRange{1, 9}).Bool("On", &Inner::on);
  IniKeyTable<Outer> keys;
  keys.Text("Name", &Outer::name)
      .CommaText("Words", &Outer::words)
      .HistoryList("History", &Outer::history);
  for (int i = 0; i < 2; ++i) {
    // The index is captured by value because the table calls the accessor after this loop has
    // ended. The prefix keeps the two copies apart: I0Count and I1Count.
    keys.Include(
        inner, [i](Outer& o) -> Inner& { return o.inner[i]; }, "I" + std::to_string(i));
  }
  return keys;
}

class IniKeyTableTest : public ::testing::Test {
 protected:
  IniFile Ini(const std::string& content) {
    EXPECT_TRUE(WriteFileAtomic(dir_ / "t.ini", content));
    return IniFile(dir_ / "t.ini");
  }
  testing_support::TempDir dir_;
};

TEST_F(IniKeyTableTest, MissingOrUnreadableValuesKeepTheSlicesDefaults) {
  Outer o;
  // "many" is no integer, so inner[0].count stays 3; I1On=0 is readable and replaces true.
  OuterKeys().Read(Ini("[S]\r\nI0Count=many\r\nI1On=0\r\n"), "S", o);
  Outer expected;
  expected.inner[1].on = false;
  EXPECT_EQ(o, expected);
}

TEST_F(IniKeyTableTest, ReadsEachFormAndClampsToTheRange) {
  Outer o;
  OuterKeys().Read(Ini("[S]\r\nName=n\r\nWords=\"a,b\",c\r\nHistory=\"a,b\",c\r\n"
                       "I0Count=40\r\nI1Count=-2\r\n"),
                   "S", o);
  EXPECT_EQ(o.name, "n");
  // The same text gives two results: comma text keeps the quoted "a,b" as one item, the history
  // list splits it.
  EXPECT_EQ(o.words, (std::vector<std::string>{"a,b", "c"}));
  EXPECT_EQ(o.history, (std::vector<std::string>{"a", "b", "c"}));
  // The range is 1 to 9, so 40 becomes 9 and -2 becomes 1 instead of falling back to the default
  // 3.
  EXPECT_EQ(o.inner[0].count, 9);
  EXPECT_EQ(o.inner[1].count, 1);
}

TEST_F(IniKeyTableTest, WritesInTableOrderWithPrefixedNames) {
  IniFile ini(dir_ / "w.ini");
  Outer o;
  o.words = {"x y", "z"};
  OuterKeys().Write(ini, "S", o);
  EXPECT_EQ(ini.ReadSection("S"), (std::vector<std::string>{"Name", "Words", "History", "I0Count",
                                                            "I0On", "I1Count", "I1On"}));
  EXPECT_EQ(ini.ReadString("S", "Words", ""), WriteCommaText(o.words));
  EXPECT_EQ(ini.ReadString("S", "I1On", ""), "1");
}

TEST(IniKeyTableOrderTest, OrderMustNameEveryKeyOnce) {
  const IniKeyTable<Outer> keys = OuterKeys();
  const IniKeyTable<Outer> reordered =
      keys.Ordered({"I1On", "Name", "Words", "History", "I0Count", "I0On", "I1Count"});
  EXPECT_EQ(reordered.Keys().front().name, "I1On");
  EXPECT_THROW(keys.Ordered({"Name"}), std::logic_error);
  EXPECT_THROW(keys.Ordered({"Name", "Unknown"}), std::logic_error);
  IniKeyTable<Outer> twice;
  twice.Text("Name", &Outer::name);
  // A repeated name is refused as soon as it is added.
  EXPECT_THROW(twice.Text("Name", &Outer::name), std::logic_error);
}

}  // namespace
}  // namespace common
