// Records of the level file and the level tool's whole-file reads and writes.
#pragma once

#include <string>
#include <vector>

#include "core/code_grid.h"

// One record in the standard spacing, exactly LEVEL_RECORD_SIZE bytes.
std::string format_record(const Grid& grid);

// Reads level `level` (1-based) of a file with the game's loader.
// A record without a worker leaves `worker_found` false.
Grid load_grid(const std::string& path, int level, bool* worker_found = nullptr);

// Whole file or nothing: the bytes go to a temporary file beside `path`,
// which is then renamed over it. Throws std::runtime_error on failure.
void write_file_atomically(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);  // throws when unreadable

