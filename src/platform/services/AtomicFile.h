#pragma once
// Whole-file writes that never leave a half-written file behind: a crash or a full disk leaves either the
// old contents or the new ones.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `contents` to a temporary file beside `path` (mode 0600), flushes it to disk, renames it over
// `path` and flushes the directory. On failure `path` is untouched, the temporary file is removed, `error`
// (when given) says what went wrong, and the result is false.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr);

}  // namespace engine
