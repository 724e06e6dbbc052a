#include "platform/webengine/persistent_profile.h"

#include <QString>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <system_error>

namespace platform {

namespace {

QString FromPath(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

}  // namespace

bool MakeOwnerOnlyFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return false;
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace, error);
  return !error;
}

std::unique_ptr<QWebEngineProfile> OpenPersistentProfile(const std::filesystem::path& folder) {
  // Without its folder the profile still works for this run, in memory.
  MakeOwnerOnlyFolder(folder);
  auto profile = std::make_unique<QWebEngineProfile>(QStringLiteral("vorlane"));
  profile->setPersistentStoragePath(FromPath(folder));
  profile->setCachePath(FromPath(folder / "Cache"));
  profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
  profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
  // A page that declares no code set is read by the engine's detector, which finds Shift_JIS
  // and EUC-JP but never tells UTF-8 (it would fall back to Windows-1252); with UTF-8 as the
  // fallback, the three code sets of Japanese pages all show as they were written.
  profile->settings()->setDefaultTextEncoding(QStringLiteral("UTF-8"));
  return profile;
}

}  // namespace platform
