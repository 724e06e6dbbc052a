/*
 * Checks the tables that tie INI keys to settings fields. One test walks the tables, changes one
 * field at a time through its key and compares the settings after a write and a read; the other
 * reads the key names back from the written files to pin their order. Both go through one store on
 * a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "browser/core/vorlane_commands.h"
#include "browser/shell/settings.h"
#include "browser/shell/settings_store.h"
#include "common/ini_file.h"
#include "common/sj.h"
#include "platform/fake/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

using common::Sj;

// Gives a field a value other than its default, of the kind the key stores.
struct ChangeValue {
  const std::string& key;
  // The key's name is part of the value, so two text keys that swapped their fields would be
  // noticed; the Japanese text also tests the encoding.
  void operator()(std::string& value) const { value = Sj("値") + key; }
  void operator()(int& value) const { value += 17; }
  void operator()(bool& value) const { value = !value; }
  // The entry with a space shows whether a list is split in the wrong place.
  void operator()(std::vector<std::string>& value) const { value = {key, Sj("項目"), "x y"}; }
};

template <class Slice>
void Change(const typename common::IniKeyTable<Slice>::Key& key, Slice& slice) {
  // The accessor held in key.at yields a reference into slice, and the type of that field picks
  // the ChangeValue overload.
  std::visit([&](const auto& at) { ChangeValue{key.name}(at(slice)); }, key.at);
}

class SettingsKeysTest : public ::testing::Test {
 protected:
  SettingsKeysTest()
      : commands_(VorlaneCommands()), store_(dir_.path(), dir_.path(), commands_, dialogs_) {}

  testing_support::TempDir dir_;
  CommandTable commands_;
  platform::ScriptedDialogs dialogs_;
  // Built from the members above, so it must stay last.
  SettingsStore store_;
};

// Every key of every INI section: a value other than the default, written and read back,
// changes that key's field and no other.
TEST_F(SettingsKeysTest, EveryKeyRoundTripsAlone) {
  Settings defaults = DefaultSettings(dir_.path());
  defaults.bars.bars = DefaultBarLayout();  // what a write stores without a layout of its own
  for (const common::IniKeyTable<Settings>* table :
       {&Set1SetupKeys(), &Set1FormKeys(), &Set2SetupKeys()}) {
    for (const auto& key : table->Keys()) {
      SCOPED_TRACE(key.name);
      // A fresh copy for each key, so that earlier changes do not add up.
      Settings written = defaults;
      Change(key, written);
      // Without a visible change the comparison below would prove nothing.
      ASSERT_NE(written, defaults);
      ASSERT_TRUE(store_.WriteSettings(written).empty());
      EXPECT_EQ(store_.ReadSettings(), written);
    }
  }
  for (const auto& key : BandPositionKeys().Keys()) {
    SCOPED_TRACE(key.name);
    Settings written = DefaultSettings(dir_.path());
    // The bands are optional and must be filled before Change dereferences them.
    written.bars.bands = DefaultStoredBands();
    Change(key, *written.bars.bands);
    ASSERT_TRUE(store_.WriteSettings(written).empty());
    EXPECT_EQ(store_.ReadSettings().bars.bands, written.bars.bands);
  }
}

TEST_F(SettingsKeysTest, FilterAndBandKeysAreWrittenInTheirOrder) {
  Settings s = DefaultSettings(dir_.path());
  s.bars.bands = DefaultStoredBands();
  ASSERT_TRUE(store_.WriteSettings(s).empty());
  std::vector<std::string> filters;
  for (const char* suffix :
       {"_ig_url", "_ig_word", "_ig_ex", "_ig_url_bo", "_ig_word_bo", "_ig_ex_bo"}) {
    // The suffix is the outer loop: L1_ig_url, L2_ig_url and L3_ig_url come before L1_ig_word.
    for (const char* list : {"L1", "L2", "L3"}) filters.push_back(list + std::string(suffix));
  }
  filters.push_back("L3_nes_url_bo");
  filters.push_back("L3_nes_url");
  EXPECT_EQ(common::IniFile(store_.Set2Path()).ReadSection("Setup"), filters);
  const std::vector<std::string> bands = common::IniFile(store_.BandPosPath()).ReadSection("Bar");
  // At four keys a band, 24 keys are six bands. Stopping here on a mismatch also keeps begin() + 5
  // within the vector.
  ASSERT_EQ(bands.size(), 24u);
  EXPECT_EQ(
      std::vector<std::string>(bands.begin(), bands.begin() + 5),
      (std::vector<std::string>{"Band0ID", "Band0Width", "Band0Height", "Band0Break", "Band1ID"}));
}

}  // namespace
}  // namespace vorlane
