#include "common/ini_file.h"

#include <gtest/gtest.h>

#include "common/file_io.h"
#include "support/temp_dir.h"

namespace common {
namespace {

class IniFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& content) {
    auto path = dir_ / "t.ini";
    EXPECT_TRUE(WriteFileAtomic(path, content));
    return path;
  }
  testing_support::TempDir dir_;
};

TEST_F(IniFileTest, ReadsWithProfileSemantics) {
  const std::string long_value(3000, 'x');
  IniFile ini(
      Write("[Setup]\r\n"
            "  Name  =  spaced value  \r\n"
            "Count=42\r\n"
            "Hex=0x1F\r\n"
            "Text=12abc\r\n"
            "Empty=\r\n"
            "On=7\r\n"
            "Off=0\r\n"
            "Dup=first\r\n"
            "Dup=second\r\n"
            "; a comment\r\n"
            "Long=" +
            long_value +
            "\r\n"
            "[form]\n"
            "Left=200\n"));
  struct StringCase {
    const char* section;
    const char* key;
    std::string expected;
  };
  const StringCase strings[] = {
      {"Setup", "Name", "spaced value"},  // trimmed
      {"SETUP", "name", "spaced value"},  // names ignore case
      {"Setup", "Missing", "dflt"},
      {"Nowhere", "Name", "dflt"},
      {"Setup", "Empty", ""},
      {"Setup", "Dup", "first"},
      {"Setup", "Long", std::string(2047, 'x')},  // cut at 2,047 bytes
      {"Form", "left", "200"},                    // LF-only lines read too
  };
  for (const auto& c : strings) {
    EXPECT_EQ(ini.ReadString(c.section, c.key, "dflt"), c.expected) << c.key;
  }
  struct IntCase {
    const char* key;
    int expected;
  };
  const IntCase ints[] = {{"Count", 42}, {"Hex", 31},     {"Text", -1},
                          {"Empty", -1}, {"Missing", -1}, {"Name", -1}};
  for (const auto& c : ints) EXPECT_EQ(ini.ReadInteger("Setup", c.key, -1), c.expected) << c.key;
  EXPECT_TRUE(ini.ReadBool("Setup", "On", false));  // any non-zero integer
  EXPECT_FALSE(ini.ReadBool("Setup", "Off", true));
  EXPECT_TRUE(ini.ReadBool("Setup", "Text", true));  // not a number: the default
  EXPECT_EQ(ini.ReadSection("Setup").front(), "Name");
}

TEST_F(IniFileTest, LongValueIsCutAtACharacterBoundary) {
  // 2,046 ASCII bytes then a kanji: byte 2,047 would be a lone lead byte.
  IniFile ini(Write("[S]\r\nK=" + std::string(2046, 'a') + "\x8a\xbf\r\n"));
  EXPECT_EQ(ini.ReadString("S", "K", ""), std::string(2046, 'a'));
}

TEST_F(IniFileTest, MissingFileGivesDefaultsAndWritingKeepsOtherKeys) {
  IniFile fresh(dir_ / "none.ini");
  EXPECT_TRUE(fresh.LoadedOk());
  EXPECT_EQ(fresh.ReadInteger("A", "B", 5), 5);

  auto path = Write("[Keep]\r\nX=1\r\n[Setup]\r\nOld=2\r\nName=a\r\n");
  IniFile ini(path);
  ini.WriteString("setup", "NAME", "b\r\nInjected=1");  // a value stays on its line
  ini.WriteBool("Setup", "Flag", true);
  ini.WriteInteger("New", "N", -3);
  ASSERT_TRUE(ini.Save());
  EXPECT_EQ(*ReadWholeFile(path),
            "[Keep]\r\nX=1\r\n[Setup]\r\nOld=2\r\nName=bInjected=1\r\nFlag=1\r\n[New]\r\nN=-3\r\n");
  IniFile again(path);
  EXPECT_EQ(again.ReadInteger("Keep", "X", 0), 1);
  EXPECT_FALSE(again.ValueExists("Setup", "Injected"));
}

TEST_F(IniFileTest, FailedSaveLeavesTheOldFile) {
  auto path = Write("[S]\r\nK=old\r\n");
  IniFile ini(dir_ / "missing-folder" / "t.ini");
  ini.WriteString("S", "K", "new");
  EXPECT_FALSE(ini.Save());
  EXPECT_EQ(IniFile(path).ReadString("S", "K", ""), "old");
}

TEST_F(IniFileTest, BinaryGarbageReadsAsDefaults) {
  const char garbage[] = "\x00\xff\xfe[\x01=\x02\n=x\n[S\nK=v";
  IniFile ini(Write(std::string(garbage, sizeof garbage - 1)));
  EXPECT_EQ(ini.ReadString("Other", "K", "d"), "d");
  EXPECT_EQ(ini.ReadString("S", "K", "d"), "v");  // an unclosed header still names a section
}

}  // namespace
}  // namespace common
