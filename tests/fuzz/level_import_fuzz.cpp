// Fuzz target: the level tool's importer with any text as a level source.
// A source is either refused with a LevelSourceError or every level in it
// becomes a record that the game's loader reads back as the same board, and
// that the exporter turns back into the rows it came from.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/level_file.h"
#include "fuzz_support.h"
#include "level_grid.h"
#include "core/level_text.h"

namespace {

// The rows as the exporter writes them: cut to the level's first used column.
std::vector<std::string> trimmed_rows(const LevelText& level) {
  std::size_t left = std::string::npos;
  for (const std::string& row : level.rows) left = std::min(left, row.find_first_not_of(NOTE_FLOOR));
  std::vector<std::string> rows;
  for (const std::string& row : level.rows) rows.push_back(row.substr(left));
  return rows;
}

void check_record_reads_back(const Grid& grid, const std::string& record) {
  FUZZ_CHECK(record.size() == static_cast<std::size_t>(LEVEL_RECORD_SIZE));
  game.current_level = 1;
  game.player_x = game.player_y = cell_x(-7);
  std::istringstream in(record);
  load_level_from(in);
  int workers = 0;
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r) {
      const int code = grid.code[c][r];
      FUZZ_CHECK(code >= 0 && code <= CODE_MAX);
      if (code == CODE_WORKER) {
        ++workers;
        FUZZ_CHECK(game.player_x == cell_x(c) && game.player_y == cell_y(r));
      }
      const bool on_floor = code == CODE_BOX || code == CODE_WORKER;
      FUZZ_CHECK(game.terrain[c][r] == (on_floor ? TERRAIN_FLOOR : code));
      FUZZ_CHECK(game.objects[c][r] == (code == CODE_BOX ? OBJECT_BOX : OBJECT_NONE));
    }
  FUZZ_CHECK(workers == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  std::vector<LevelText> levels;
  try {
    levels = parse_levels(source, "fuzz.txt");
  } catch (const LevelSourceError&) {
    return 0;
  }
  FUZZ_CHECK(!levels.empty());
  for (const LevelText& level : levels) {
    Grid grid;
    try {
      grid = place_level(level, "fuzz.txt");
    } catch (const LevelSourceError&) {
      continue;  // the import refuses the whole source; the other levels still get checked
    }
    check_record_reads_back(grid, format_record(grid));
    FUZZ_CHECK(level_from_grid(grid).rows == trimmed_rows(level));
  }
  return 0;
}
