// Crash-safe replacement of the small files the game stores.
#pragma once

#include <string>

// Added to a stored path to name the file a save builds before it replaces
// the old one; it lies in the same folder, so the rename is atomic.
constexpr const char* ATOMIC_TEMP_SUFFIX = ".tmp";

// Puts `bytes` in place of `stored_path`. Returns false, with the old file
// untouched and no temporary file left, when any step fails.
bool replace_stored_file(const char* stored_path, const std::string& bytes);
