#pragma once

#include <filesystem>
#include <memory>

class QWebEngineProfile;

namespace platform {

// The web engine's profile kept on disk in `folder`: cookies (session cookies included, so that
// a login survives a restart), local storage and the HTTP cache. The folder is made when
// missing and kept readable by its owner only, as the cookies in it are the user's logins.
// Pages that declare no code set decode as Shift_JIS, EUC-JP or UTF-8, whichever they are.
// UI thread; the profile must outlive every page made on it.
std::unique_ptr<QWebEngineProfile> OpenPersistentProfile(const std::filesystem::path& folder);

// Makes `folder` (and what is missing above it) and restricts it to its owner. False when it
// cannot be made or restricted.
bool MakeOwnerOnlyFolder(const std::filesystem::path& folder);

}  // namespace platform
