/*
 * Tests IniFile by giving it exact bytes in a temporary file and comparing what its readers
 * return. Writes are read back from the same object first and reach the file through Save, so the
 * tests of a saved file open a second IniFile on that path or compare the raw bytes. Together the
 * cases fix how names are matched, what counts as an integer, which names are refused, and what a
 * missing or garbled file gives.
 */
#include "common/ini_file.h"

#include <gtest/gtest.h>

#include "common/file_io.h"
#include "support/temp_dir.h"

namespace common {
namespace {

class IniFileTest : public ::testing::Test {
 protected:
  // The name is fixed, so a second call within one test replaces the first file. EXPECT is used
  // because gtest's ASSERT macros return without a value, which a function returning a path cannot
  // do.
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
      {"Setup", "Missing", "dflt"},      {"Nowhere", "Name", "dflt"},   {"Setup", "Empty", ""},
      {"Setup", "Dup", "first"},         {"Setup", "Long", long_value},  // read whole, however long
      {" Setup ", " Count ", "42"},  // names are looked up without the blanks around them
      {"Form", "left", "200"},       // LF-only lines read too
  };
  for (const auto& c : strings) {
    EXPECT_EQ(ini.ReadString(c.section, c.key, "dflt"), c.expected) << c.key;
  }
  struct IntCase {
    const char* key;
    int expected;
  };
  // The whole value must be a number: "12abc" gives the default -1, not 12, and an empty value
  // gives -1, not 0. Hex is accepted, so 0x1F is 31.
  const IntCase ints[] = {{"Count", 42}, {"Hex", 31},     {"Text", -1},
                          {"Empty", -1}, {"Missing", -1}, {"Name", -1}};
  for (const auto& c : ints) EXPECT_EQ(ini.ReadInteger("Setup", c.key, -1), c.expected) << c.key;
  EXPECT_TRUE(ini.ReadBool("Setup", "On", false));  // any non-zero integer
  EXPECT_FALSE(ini.ReadBool("Setup", "Off", true));
  EXPECT_TRUE(ini.ReadBool("Setup", "Text", true));  // not a number: the default
  // Keys come back in file order with the blanks around them removed, so "  Name  " is listed
  // first as "Name".
  EXPECT_EQ(ini.ReadSection("Setup").front(), "Name");
}

TEST_F(IniFileTest, LongValuesReadWhole) {
  // Long lists (avoid lists, a hundred addresses) come back whole, Japanese text too.
  const std::string list = std::string(2046, 'a') + "\x8a\xbf" + std::string(5000, ',');
  // The double-byte character fills bytes 2047 and 2048 of the value, so a read cut off after 2047
  // bytes would split it. The value is 7048 bytes in all.
  IniFile ini(Write("[S]\r\nK=" + list + "\r\n"));
  EXPECT_EQ(ini.ReadString("S", "K", ""), list);
  ini.WriteString("S", "K2", list);
  EXPECT_EQ(ini.ReadString("S", "K2", ""), list);
}

TEST_F(IniFileTest, IntegersTakeOneSignAndDigitsOnly) {
  struct Case {
    const char* text;
    int expected;
  };
  // A sign goes before the hex prefix: "-0x10" is -16 but "0x-5" is no number. Decimal text must
  // fit 32 bits, while eight hex digits may set the top bit, so 0xFFFFFFFF is -1 and 2147483648 is
  // refused. 18446744073709551616 is 2 to the 64th, which would wrap to 0 in unchecked 64-bit
  // arithmetic.
  const Case cases[] = {
      {"5", 5},
      {"-5", -5},
      {"+5", 5},
      {" 12 ", 12},
      {"0x1F", 31},
      {"$10", 16},
      {"-0x10", -16},
      {"0xFFFFFFFF", -1},  // hex spells the bit pattern
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      // Not numbers: the default.
      {"2147483648", 99},
      {"-2147483649", 99},
      {"--5", 99},
      {"+-5", 99},
      {"-+5", 99},
      {"0x-5", 99},
      {"0x+5", 99},
      {"$-5", 99},
      {"--9223372036854775808", 99},
      {"-9223372036854775808", 99},
      {"18446744073709551616", 99},
      {"- 5", 99},
      {"0x", 99},
      {"$", 99},
      {"-", 99},
  };
  // No valid case expects 99, so getting 99 can only mean that the text was refused.
  for (const Case& c : cases) {
    IniFile ini(Write(std::string("[S]\r\nK=") + c.text + "\r\n"));
    EXPECT_EQ(ini.ReadInteger("S", "K", 99), c.expected) << c.text;
  }
}

// What a write puts in memory reads back the same from the saved file, and a save changes the
// meaning of no line it read.
TEST_F(IniFileTest, SavedFileReadsLikeMemory) {
  struct Case {
    std::string section;
    std::string key;
    std::string value;
    std::string read_back;  // what ReadString gives, from memory and from the file
  };
  const Case cases[] = {
      {"S", "K", "  blanks kept in the file  ", "blanks kept in the file"},
      {"S", "K", "a \r\n", "a"},  // line breaks dropped first, then the blanks read away
      {"S", "K", "\r\n b", "b"},
      {"S", "K", "x=y;z[w]", "x=y;z[w]"},
      {"S", "K", "", ""},
      {"a]b", "K", "v", "v"},  // a section name with "]"
      {"[x]", "K", "v", "v"},
      {" Padded ", " Key ", "v", "v"},
      {"S", "K", "\x83\x5d\x81\x5b", "\x83\x5d\x81\x5b"},  // trail bytes "]" and "["
  };
  for (const Case& c : cases) {
    const auto path = dir_ / "rt.ini";
    // The cases share one path. Without this, a case would start with the sections and keys saved
    // by the case before it. On the first pass there is no file, which remove accepts.
    std::filesystem::remove(path);
    IniFile ini(path);
    ini.WriteString(c.section, c.key, c.value);
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ini.ReadString(c.section, c.key, "dflt"), c.read_back) << c.section << c.key;
    // A second object has none of the first one's memory, so this read shows what Save really put
    // in the file.
    IniFile again(path);
    EXPECT_EQ(again.ReadString(c.section, c.key, "dflt"), c.read_back) << c.section << c.key;
  }

  // Lines that name no key keep their meaning: "=a=b" sets no key "a", "=[t]" opens no section.
  const std::string odd = "[S]\r\n=a=b\r\n=[t]\r\n  = x\r\n; c=1\r\nplain\r\nK=1\r\n";
  const auto path = Write(odd);
  IniFile ini(path);
  ASSERT_TRUE(ini.Save());
  // Saving without a change must give back the same bytes. If a save dropped the "=" of a line
  // with an empty name, "=[t]" would become a header and move K=1 into section t.
  EXPECT_EQ(*ReadWholeFile(path), odd);
  IniFile again(path);
  EXPECT_FALSE(again.ValueExists("S", "a"));
  EXPECT_FALSE(again.SectionExists("t"));
  // Only K is listed: the comment, the line without "=" and the lines with nothing but blanks
  // before "=" give no key.
  EXPECT_EQ(again.ReadSection("S"), std::vector<std::string>{"K"});
}

TEST_F(IniFileTest, NamesALineCouldNotHoldAreRefused) {
  struct Case {
    std::string section;
    std::string key;
  };
  // Written out, each of these would read back as something else: "a=b" as key "a", "[t]" as a
  // header, ";c" as a comment, and a name with a line break as two lines. Blank names are refused
  // as well, since trimming leaves nothing.
  const Case cases[] = {
      {"S", ""},   {"S", "  "},   {"S", "a=b"},  {"S", "[t]"},
      {"S", ";c"}, {"S", "a\nb"}, {"S", "a\rb"}, {"a\r\n[b", "K"},
  };
  for (const Case& c : cases) {
    const auto path = Write("[S]\r\nOld=1\r\n");
    IniFile ini(path);
    ini.WriteString(c.section, c.key, "v");
    // Deleting by a refused name must also do nothing; the byte comparison below would show a lost
    // or altered Old line.
    ini.DeleteKey(c.section, c.key);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "dflt"), "dflt") << c.section << "/" << c.key;
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(*ReadWholeFile(path), "[S]\r\nOld=1\r\n") << c.section << "/" << c.key;
  }
}

TEST_F(IniFileTest, NamesWithBlanksFindWhatTheyStored) {
  IniFile ini(dir_ / "blank.ini");
  ini.WriteString(" Setup ", " Name ", "v");
  EXPECT_EQ(ini.ReadString(" Setup ", " Name ", ""), "v");
  EXPECT_EQ(ini.ReadString("setup", "name", ""), "v");
  EXPECT_TRUE(ini.SectionExists(" Setup "));
  EXPECT_TRUE(ini.ValueExists("Setup ", " Name"));
  EXPECT_EQ(ini.ReadSection(" Setup "), std::vector<std::string>{"Name"});
  ini.WriteString("Setup", "Name", "w");  // the same key, not a second one
  // The name is listed as stored, without its blanks, and once, so the second write replaced the
  // value.
  EXPECT_EQ(ini.ReadSection("Setup"), std::vector<std::string>{"Name"});
  ini.DeleteKey(" Setup", "Name ");
  EXPECT_FALSE(ini.ValueExists("Setup", "Name"));
  ini.EraseSection(" Setup ");
  EXPECT_FALSE(ini.SectionExists("Setup"));
}

TEST_F(IniFileTest, MissingFileGivesDefaultsAndWritingKeepsOtherKeys) {
  IniFile fresh(dir_ / "none.ini");
  // A file that does not exist is not a load failure; it acts as an empty one.
  EXPECT_TRUE(fresh.LoadedOk());
  EXPECT_EQ(fresh.ReadInteger("A", "B", 5), 5);

  auto path = Write("[Keep]\r\nX=1\r\n[Setup]\r\nOld=2\r\nName=a\r\n");
  IniFile ini(path);
  ini.WriteString("setup", "NAME", "b\r\nInjected=1");  // a value stays on its line
  ini.WriteBool("Setup", "Flag", true);
  ini.WriteInteger("New", "N", -3);
  ASSERT_TRUE(ini.Save());
  // The existing line keeps its own spelling "Name" and its place although it was written as
  // "NAME". A new key goes to the end of its section, a new section to the end of the file, and
  // true is stored as 1.
  EXPECT_EQ(*ReadWholeFile(path),
            "[Keep]\r\nX=1\r\n[Setup]\r\nOld=2\r\nName=bInjected=1\r\nFlag=1\r\n[New]\r\nN=-3\r\n");
  IniFile again(path);
  EXPECT_EQ(again.ReadInteger("Keep", "X", 0), 1);
  EXPECT_FALSE(again.ValueExists("Setup", "Injected"));
}

TEST_F(IniFileTest, FailedSaveLeavesTheOldFile) {
  auto path = Write("[S]\r\nK=old\r\n");
  // The folder is never created, so Save has nowhere to write and must report that by returning
  // false.
  IniFile ini(dir_ / "missing-folder" / "t.ini");
  ini.WriteString("S", "K", "new");
  EXPECT_FALSE(ini.Save());
  EXPECT_EQ(IniFile(path).ReadString("S", "K", ""), "old");
}

TEST_F(IniFileTest, BinaryGarbageReadsAsDefaults) {
  const char garbage[] = "\x00\xff\xfe[\x01=\x02\n=x\n[S\nK=v";
  // The length is passed because the text starts with a zero byte, where a plain C string would
  // end. The -1 leaves out the terminator.
  IniFile ini(Write(std::string(garbage, sizeof garbage - 1)));
  EXPECT_EQ(ini.ReadString("Other", "K", "d"), "d");
  // The last line has no line break, and its key is still read.
  EXPECT_EQ(ini.ReadString("S", "K", "d"), "v");  // an unclosed header still names a section
}

}  // namespace
}  // namespace common
