// The level file: fixed 977-byte records of 315 cell codes, read on demand.
#pragma once

#include <iosfwd>
#include <string>

constexpr const char* LEVEL_FILE_NAME = "mapy30.txt";
// The proven solutions of its levels, which the hint follows (certificate.h);
// the game plays on without it.
constexpr const char* SOLUTION_FILE_NAME = "solutions.txt";
constexpr int LEVEL_RECORD_SIZE = 977;
// The level count divides by one less than the record size, so a last record
// missing its trailing line ends still counts.
constexpr int LEVEL_COUNT_DIVISOR = 976;

// File codes beyond the terrain codes.
constexpr int FILE_CODE_BOX = 5;
constexpr int FILE_CODE_START = 6;

// The level file in this run's data folder.
std::string level_file_path();

// Loads level `game.current_level` from the level file into the grids,
// target count and worker start. Called wherever a level is (re)loaded.
void load_level();
// Same, from any file: the level tool and the tests use it.
void load_level_from(const char* path);
// Same, from a stream positioned anywhere: the record is found by seeking from
// its start. The fuzz target feeds it bytes from memory.
void load_level_from(std::istream& in);

// level_count for a file of this path: size / 976 + 1, 1 when missing.
int level_count_of(const char* path);

// True when the file holds at least one level (level_count_of >= 2) and its
// first level reads as 315 codes. Without that no board can be played:
// an empty board has no targets, so the start-up refuses such a file.
bool level_file_usable(const char* path);
