// Record bytes, records read back through the game's loader, and whole-file writes.
#include "level_grid.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Digits per code and blanks after it in the standard spacing.
constexpr const char* CODE_SEPARATOR = "  ";
constexpr const char* LINE_END = "\r\n";

// Rows are the outer loop and columns the inner one, though the grid is indexed [column][row].
// Each code becomes the character '0' plus its value, followed by the separator. Each row ends
// with CRLF, and one more CRLF closes the record.
std::string format_record(const Grid& grid) {
  std::string out;
  out.reserve(LEVEL_RECORD_SIZE);
  for (int r = 0; r < BOARD_ROWS; ++r) {
    for (int c = 0; c < BOARD_COLS; ++c) {
      out += static_cast<char>('0' + grid.code[c][r]);
      out += CODE_SEPARATOR;
    }
    out += LINE_END;
  }
  out += LINE_END;
  return out;
}

// Runs the game's own loader through the global `game` state, so the call overwrites the player
// position, current level, terrain and objects. Boxes are taken from the object layer and every
// other code from the terrain.
Grid load_grid(const std::string& path, int level, bool* worker_found) {
  // An impossible start position tells a record without a worker apart.
  game.player_x = cell_x(-10);
  game.player_y = cell_y(-10);
  game.current_level = level;
  load_level_from(path.c_str());
  Grid grid;
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r)
      grid.code[c][r] = game.objects[c][r] == OBJECT_BOX ? CODE_BOX : game.terrain[c][r];
  // Turns the worker's pixel position back into a cell. The bounds test rejects the impossible
  // start set above, which survives only when the record places no worker.
  const int col = (game.player_x - BOARD_ORIGIN_X) / TILE;
  const int row = (game.player_y - BOARD_ORIGIN_Y) / TILE;
  const bool found = game.player_x >= BOARD_ORIGIN_X && col < BOARD_COLS && game.player_y >= BOARD_ORIGIN_Y &&
                     row < BOARD_ROWS;
  if (found) grid.code[col][row] = CODE_WORKER;
  if (worker_found) *worker_found = found;
  return grid;
}

// The rename happens only after the write and flush succeeded. A failure at either step removes
// the temporary file, so a partial write never lands at `path`.
void write_file_atomically(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::remove(temporary.c_str());
      throw std::runtime_error("cannot write " + temporary);
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    throw std::runtime_error("cannot replace " + path);
  }
}

std::string read_file(const std::string& path) {
  // Binary mode keeps CRLF line ends as they are; parse_levels strips the CR itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

