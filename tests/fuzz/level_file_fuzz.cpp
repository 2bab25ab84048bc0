// Fuzz target: the level-file readers with any bytes and any level number:
// the loader, from memory and from a file, the level count and the start-up
// check. Input: 4 bytes of level number (little-endian int32), then the file.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "core/game_state.h"
#include "core/level_file.h"
#include "fuzz_support.h"

namespace {

// Where the worker stands when the record holds no start code.
constexpr int UNMOVED_X = cell_x(-7);
constexpr int UNMOVED_Y = cell_y(-7);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint32_t raw = 0;
  const std::size_t head = size < sizeof raw ? size : sizeof raw;
  for (std::size_t i = 0; i < head; ++i) raw |= static_cast<std::uint32_t>(data[i]) << (8 * i);
  std::int32_t level = 0;
  std::memcpy(&level, &raw, sizeof level);
  const std::string file(reinterpret_cast<const char*>(data) + head, size - head);

  // Whatever the previous level left behind must not show through.
  for (auto& column : game.terrain)
    for (int& cell : column) cell = 77;
  for (auto& column : game.objects)
    for (int& cell : column) cell = OBJECT_BOX;
  game.target_count = -1;
  game.player_x = UNMOVED_X;
  game.player_y = UNMOVED_Y;
  game.current_level = level;

  std::istringstream in(file);
  load_level_from(in);
  const GameState from_memory = game;

  int targets = 0;
  bool empty = true;
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r) {
      const int terrain = game.terrain[c][r];
      const int object = game.objects[c][r];
      FUZZ_CHECK(terrain >= TERRAIN_PLAIN_0 && terrain <= TERRAIN_WALL);
      FUZZ_CHECK(object == OBJECT_NONE || object == OBJECT_BOX);
      // Boxes only ever stand on floor: the code that holds one says so.
      if (object == OBJECT_BOX) FUZZ_CHECK(terrain == TERRAIN_FLOOR);
      targets += terrain == TERRAIN_TARGET;
      empty = empty && terrain == 0 && object == OBJECT_NONE;
    }
  FUZZ_CHECK(game.target_count == targets);

  // The worker either stays put or starts on a floor cell of the board.
  if (game.player_x != UNMOVED_X || game.player_y != UNMOVED_Y) {
    const int c = (game.player_x - BOARD_ORIGIN_X) / TILE;
    const int r = (game.player_y - BOARD_ORIGIN_Y) / TILE;
    FUZZ_CHECK(game.player_x == cell_x(c) && game.player_y == cell_y(r));
    FUZZ_CHECK(c >= 0 && c < BOARD_COLS && r >= 0 && r < BOARD_ROWS);
    FUZZ_CHECK(game.terrain[c][r] == TERRAIN_FLOOR && game.objects[c][r] == OBJECT_NONE);
  }

  // A level whose record starts beyond the bytes is the empty board.
  const long long offset = (static_cast<long long>(level) - 1) * LEVEL_RECORD_SIZE;
  if (offset < 0 || offset >= static_cast<long long>(file.size())) {
    FUZZ_CHECK(empty);
    FUZZ_CHECK(game.player_x == UNMOVED_X && game.player_y == UNMOVED_Y);
  }

  // The same bytes as a file: the path readers agree with the memory one.
  static const FuzzTempPath path("mapy30.txt");
  path.write(file);
  load_level_from(path.path.c_str());
  FUZZ_CHECK(std::memcmp(game.terrain, from_memory.terrain, sizeof game.terrain) == 0);
  FUZZ_CHECK(std::memcmp(game.objects, from_memory.objects, sizeof game.objects) == 0);
  FUZZ_CHECK(game.target_count == from_memory.target_count);
  FUZZ_CHECK(game.player_x == from_memory.player_x && game.player_y == from_memory.player_y);
  const int count = level_count_of(path.path.c_str());
  FUZZ_CHECK(count == static_cast<int>(file.size() / LEVEL_COUNT_DIVISOR + 1));
  // The start-up check never accepts a file too short to hold one record.
  if (level_file_usable(path.path.c_str())) FUZZ_CHECK(count >= 2);
  return 0;
}
