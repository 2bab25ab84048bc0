// A level collection read from a file in the notation: every playable level
// held as a board ready to load, and every other level with the reason it is
// left out.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_state.h"

// A collection is read whole into memory; these bound what one file may cost.
constexpr long long COLLECTION_MAX_BYTES = 8ll << 20;
constexpr int COLLECTION_MAX_LEVELS = 20000;

// One level as the game holds a loaded one: a box on a target is a box over
// target terrain, the worker on a target stands on target terrain.
struct LevelBoard {
  std::array<std::array<std::uint8_t, BOARD_ROWS>, BOARD_COLS> terrain{};  // TERRAIN_* per cell, [column][row]
  std::array<std::array<std::uint8_t, BOARD_ROWS>, BOARD_COLS> objects{};  // OBJECT_NONE or OBJECT_BOX per cell
  std::uint8_t worker_col = 0;  // worker's start cell; never on the board's edge: 1..BOARD_COLS-2
  std::uint8_t worker_row = 0;  // 1..BOARD_ROWS-2
};

struct CollectionLevel {
  int number = 0;     // 1-based place among all the levels of the file, left-out ones counted
  std::string title;  // the comment before it, valid UTF-8 without control characters; may be ""
  bool turned = false;  // written taller than wide: placed a quarter turned
  LevelBoard board;
};

struct LeftOutLevel {
  int number = 0;      // as CollectionLevel::number
  std::string title;   // as CollectionLevel::title
  std::string reason;  // why it cannot be played, e.g. "no worker"
};

struct Collection {
  std::vector<CollectionLevel> levels;  // the playable ones, in file order; may be empty
  std::vector<LeftOutLevel> left_out;   // the others, in file order
  std::uint64_t content_hash = 0;       // content_hash of the file's bytes: the collection's identity
};

// Thrown when a file is no collection at all; the message names the file.
struct CollectionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the collection at `path`. Throws CollectionError for a file that
// cannot be read, a directory, an empty or over-large file, bytes that are no
// text, and a file without any level.
Collection read_collection(const std::string& path);
// The same for text already in memory; `name` stands for the file in messages.
Collection read_collection_text(const std::string& text, const std::string& name);

// Text from anyone's file (a title, a file name) made fit for the font:
// valid UTF-8 without control characters; anything else becomes '?'.
std::string safe_title(const std::string& raw);

// A hash of a file's bytes that names a collection wherever the file lies.
std::uint64_t content_hash(const std::string& text);

// One line per left-out level: "level 4 (Title): no worker".
std::string left_out_report(const Collection& collection);

// Makes the board the level in play: grids, target count and worker start,
// as loading a level of the level file does.
void load_board(const LevelBoard& board);
