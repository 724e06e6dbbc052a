#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "browser/core/command_table.h"
#include "browser/shell/settings.h"
#include "platform/dialogs.h"

namespace vorlane {

// Reads and writes vorlane's settings files: "Vn_set1.ini", "Vn_set2.ini" and
// "Vn_bandpos.ini" in the home, "Vn_barset.dat", "Rssurl.csv" and "Vn_sheng.csv" in the
// working directory. UI thread only. Borrows the command table (to check a stored bar layout)
// and the dialogs (the offer to delete an unreadable bar layout).
class SettingsStore {
 public:
  SettingsStore(std::filesystem::path home, std::filesystem::path working_dir,
                const CommandTable& commands, platform::Dialogs& dialogs);

  // Every setting, with defaults where a file or value is missing or cannot be read.
  Settings ReadSettings() const;
  // Writes every file in the fixed order, each one that can be written, and says nothing: the
  // files that could not be written come back, in that order (empty when all were).
  std::vector<std::filesystem::path> WriteSettings(const Settings& settings) const;

  std::filesystem::path Set1Path() const { return home_ / "Vn_set1.ini"; }
  std::filesystem::path Set2Path() const { return home_ / "Vn_set2.ini"; }
  std::filesystem::path BandPosPath() const { return home_ / "Vn_bandpos.ini"; }
  std::filesystem::path BarSetPath() const { return working_dir_ / "Vn_barset.dat"; }
  std::filesystem::path RssUrlPath() const { return working_dir_ / "Rssurl.csv"; }
  std::filesystem::path SiteNamesPath() const { return working_dir_ / "Vn_sheng.csv"; }

 private:
  void ReadSet1(Settings& settings) const;
  void ReadSet2(Settings& settings) const;
  void ReadBandPos(Settings& settings) const;
  void ReadBarSet(Settings& settings) const;
  void ReadRssUrls(Settings& settings) const;
  bool WriteSet1(const Settings& settings) const;
  bool WriteSet2(const Settings& settings) const;
  bool WriteBandPos(const Settings& settings) const;
  bool WriteBarSet(const Settings& settings) const;

  std::filesystem::path home_;
  std::filesystem::path working_dir_;
  const CommandTable& commands_;
  platform::Dialogs& dialogs_;
};

// The lines of a text file (CR LF or LF), empty lines dropped; nullopt when it cannot be read.
std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path);
// The lines joined with CR LF, each line ended; written atomically.
bool WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace vorlane
