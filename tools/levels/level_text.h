// The plain-text level notation: reading it with line-exact errors, writing it,
// and placing a level on the game's grid.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "level_grid.h"

// Cells of the notation.
constexpr char NOTE_WALL = '#';
constexpr char NOTE_FLOOR = ' ';
constexpr char NOTE_BOX = '$';
constexpr char NOTE_TARGET = '.';
constexpr char NOTE_WORKER = '@';
constexpr char NOTE_BOX_ON_TARGET = '*';
constexpr char NOTE_WORKER_ON_TARGET = '+';
constexpr char NOTE_COMMENT = ';';

struct LevelText {
  std::string title;              // the last comment line before the level, without ';'
  std::vector<std::string> rows;  // as written, trailing blanks removed
  int first_line = 0;             // 1-based source line of rows[0]
  std::string made;               // how the generator made it, written above the title; empty when read
};

// Thrown for anything the level file cannot hold; the message starts "file:line: ".
struct LevelSourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads every level and checks what the notation alone can tell: characters,
// size, one worker, as many boxes as targets, nothing on a target.
std::vector<LevelText> parse_levels(const std::string& text, const std::string& source_name);

// Centres the level in the visible part of the board and gives every cell
// outside its walls a scenery code. Throws LevelSourceError when the worker's
// area is open or a box or target lies outside it.
Grid place_level(const LevelText& level, const std::string& source_name);

// Board cell of the level's top-left corner once centred; rows[r][c] lands
// on (origin.col + c - left margin, origin.row + r).
Cell level_origin(const LevelText& level);

// The level drawn in the notation, cut to its walls.
LevelText level_from_grid(const Grid& grid);
std::string format_levels(const std::vector<LevelText>& levels);
