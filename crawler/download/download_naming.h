#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zarn {

// Longest file name, in bytes of its UTF-8 form on disk, that Linux file systems hold.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// The document of a URL with its percent-encoded UTF-8 characters read back into CP932 text (a
// raw link "写真.jpg" and its encoded form name the same file); an escape of ASCII ("%2F",
// "%20") or of bytes that are no UTF-8 stays as written. Pure.
std::string ReadableDocument(std::string_view url_document);

// The name a downloaded file is stored under: explanation + the document up to its first "."
// + "_" + size + "." + the document after its first "." (at most 100 bytes). So photo.jpg of
// 12,345 bytes with the explanation "Spring trip-" is "Spring trip-photo_12345.jpg", and
// a.b.jpg without one is "a_12345.b.jpg". The document is the URL's, percent-encoded; its
// encoded UTF-8 characters are read back into characters (ASCII escapes such as "%2F" stay).
// A name that would not fit in kMaxFileNameBytes loses characters from the end of its
// explanation first, then of the document's first part, then of its second part, so the size
// stays. Cuts take whole characters and whole percent escapes. "/" and NUL become "_" and
// other control characters are dropped: a name is always one path component on one line.
// CP932 text; pure.
std::string DownloadFileName(std::string_view explanation, std::string_view url_document,
                             std::int64_t size);

// Where a file goes: download_folder (with its "/" added when it has none) + folder_keyword +
// "/" + the extension lower-cased (the
// folder the type-folder step creates, so that an upper-case extension finds it on a
// case-sensitive file system), and the file name inside it. CP932 texts; pure.
std::string TypeFolderText(std::string_view download_folder, std::string_view folder_keyword,
                           std::string_view extension);
std::string TargetPathText(std::string_view type_folder, std::string_view file_name);

// True when `path` lies inside `folder` once both are made absolute and normal (no "..").
bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder);
// The same once symbolic links in both are followed as far as they exist, so that neither a
// ".." nor a link leads a path read from a file out of the folder. CP932 texts.
bool ResolvesInsideFolder(std::string_view path, std::string_view folder);

}  // namespace zarn
