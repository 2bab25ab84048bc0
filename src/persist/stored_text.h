// What the game's own small text files share when they are read back: the
// whole file with a cap on its size, and the 64-bit keys written as hex.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The bytes of the file at `path`; nullopt when it is missing or unreadable,
// or larger than `max_bytes` (no file the game wrote: reading stops there).
std::optional<std::string> read_stored_text(const std::string& path, long long max_bytes);

// `key` as the 16 lower-case hex digits the game writes.
std::string hex_key(std::uint64_t key);
// Reads such a word into `key`; false for anything else.
bool parse_hex_key(const std::string& word, std::uint64_t& key);
