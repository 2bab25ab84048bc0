// The plain-text level notation that collections are shared in: splitting a
// source into levels, the level tool's strict reading of it, placing a level
// on the board, and writing it back.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "core/code_grid.h"

// Cells of the notation. Rows are held with these alone; the other floor
// characters and run-length counts are spelled out when a line is read.
constexpr char NOTE_WALL = '#';
constexpr char NOTE_FLOOR = ' ';
constexpr char NOTE_BOX = '$';
constexpr char NOTE_TARGET = '.';
constexpr char NOTE_WORKER = '@';
constexpr char NOTE_BOX_ON_TARGET = '*';
constexpr char NOTE_WORKER_ON_TARGET = '+';
constexpr char NOTE_COMMENT = ';';
// Other ways of writing floor, and the row break of a level written on one line.
constexpr char NOTE_FLOOR_DASH = '-';
constexpr char NOTE_FLOOR_UNDERSCORE = '_';
constexpr char NOTE_ROW_BREAK = '|';

// Most cells a row holds and most rows a level holds; a level anywhere near
// either is far too big anyway, and the bound keeps a hostile file small in memory.
constexpr int NOTE_MAX_ROW_CELLS = 1000;
constexpr int NOTE_MAX_ROWS = 1000;
// Longest title kept; every level after a comment gets a copy of it.
constexpr int NOTE_MAX_TITLE_BYTES = 1000;

struct LevelText {
  std::string title;              // the last comment line before the level, without ';', cut to NOTE_MAX_TITLE_BYTES
  std::vector<std::string> rows;  // cells only (see NOTE_*), trailing blanks removed
  std::vector<int> lines;         // 1-based source line of each row; several rows share a line after '|'
  int first_line = 0;             // 1-based source line of rows[0]
  std::string made;               // how the generator made it, written above the title; empty when read
  std::string fault;              // the first thing the notation cannot say, "" when none
  int fault_line = 0;             // its source line
};

// Thrown for anything the level file cannot hold; the message starts "file:line: ".
struct LevelSourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Every level of a source, as written: a level is a run of lines that are
// neither blank nor comments. Reading stops at nothing; a line the notation
// cannot say is kept as far as it goes and named in `fault`. Stops after
// `max_levels` + 1 levels, so a caller with a limit sees it passed.
std::vector<LevelText> split_levels(const std::string& text, std::size_t max_levels = static_cast<std::size_t>(-1));

// The level tool's reading: every level, checked for what the notation alone
// can tell and the level file can hold: characters, size within the window's
// visible part, one worker, as many boxes as targets, nothing on a target.
std::vector<LevelText> parse_levels(const std::string& text, const std::string& source_name);

// Columns and rows the level takes, from its first used column.
struct LevelExtent {
  std::size_t left = 0;  // first used column of the rows
  int width = 0;
  int height = 0;
};
LevelExtent extent_of(const LevelText& level);

// The level's cells centred on the board, turned a quarter clockwise when
// `turned`; everything else is floor. Cells keep the codes of code_grid.h,
// box and worker on a target included. The level must fit.
Grid grid_of(const LevelText& level, bool turned);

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
