// Reads one level record into the grids; derives the level count from the file size.
#include "core/level_file.h"

#include <fstream>

#include "core/collection_run.h"
#include "core/game_paths.h"
#include "core/game_state.h"

std::string level_file_path() { return data_file(LEVEL_FILE_NAME); }

void load_level() {
  // A run with a collection file plays its levels in place of the designed ones.
  if (collection_run.open) {
    load_collection_level();
    return;
  }
  load_level_from(level_file_path().c_str());
}

void load_level_from(const char* path) {
  std::ifstream in(path);
  load_level_from(in);
}

void load_level_from(std::istream& in) {
  for (auto& column : game.objects)
    for (int& cell : column) cell = OBJECT_NONE;
  game.target_count = 0;

  // A level number outside the file makes the seek or the first read fail;
  // from then on every read fails and the rest of the board comes out as 0.
  // Wide arithmetic: a level number near the int limits must not overflow.
  const long long offset = (static_cast<long long>(game.current_level) - 1) * LEVEL_RECORD_SIZE;
  if (offset < 0)
    in.setstate(std::ios::failbit);
  else
    in.seekg(static_cast<std::streamoff>(offset), std::ios::beg);

  for (int r = 0; r < BOARD_ROWS; ++r) {
    for (int c = 0; c < BOARD_COLS; ++c) {
      int code = 0;
      // Not redundant: a number too large for an int fails the read yet
      // stores INT_MAX (or INT_MIN) in `code`, which must not reach the grids.
      if (!(in >> code)) code = 0;
      // Negative numbers are not codes; they would pick tiles off the sheet.
      if (code < 0) code = TERRAIN_PLAIN_0;
      if (code <= TERRAIN_WALL) {
        game.terrain[c][r] = code;
        if (code == TERRAIN_TARGET) ++game.target_count;
        continue;
      }
      game.terrain[c][r] = TERRAIN_FLOOR;
      if (code == FILE_CODE_BOX) game.objects[c][r] = OBJECT_BOX;
      if (code == FILE_CODE_START) {
        game.player_x = cell_x(c);
        game.player_y = cell_y(r);
      }
    }
  }
}

bool level_file_usable(const char* path) {
  if (level_count_of(path) < 2) return false;
  std::ifstream in(path);
  for (int i = 0; i < BOARD_COLS * BOARD_ROWS; ++i) {
    int code = 0;
    if (!(in >> code)) return false;
  }
  return true;
}

int level_count_of(const char* path) {
  std::ifstream in(path, std::ios::binary);
  long long size = -1;
  if (in) {
    in.seekg(0, std::ios::end);
    size = static_cast<long long>(in.tellg());
  }
  return static_cast<int>(size / LEVEL_COUNT_DIVISOR + 1);
}
