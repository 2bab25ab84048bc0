// Fuzz target: reading a collection file as the game does, from a path.
// A file is either refused with a CollectionError or every level in it is
// played or left out, and every played board is one the move engine can
// walk safely: one worker on walkable ground away from the edge, as many
// boxes as targets, a worker's area the walls close, titles safe to draw.
#include <cstdint>
#include <string>
#include <vector>

#include "core/collection.h"
#include "core/game_state.h"
#include "fuzz_support.h"

namespace {

// Valid UTF-8 without control characters, checked byte by byte.
bool drawable(const std::string& title) {
  for (std::size_t i = 0; i < title.size();) {
    const unsigned char lead = static_cast<unsigned char>(title[i]);
    if (lead < 0x20 || lead == 0x7f) return false;
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
    if (length == 0 || lead > 0xf4 || i + length > title.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(title[i + k]) & 0xc0) != 0x80) return false;
    i += length;
  }
  return true;
}

void check_board(const LevelBoard& board) {
  int boxes = 0, targets = 0;
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r) {
      FUZZ_CHECK(board.terrain[c][r] <= TERRAIN_WALL);
      FUZZ_CHECK(board.objects[c][r] == OBJECT_NONE || board.objects[c][r] == OBJECT_BOX);
      const bool box = board.objects[c][r] == OBJECT_BOX;
      FUZZ_CHECK(!(box && board.terrain[c][r] == TERRAIN_WALL));
      boxes += box;
      targets += board.terrain[c][r] == TERRAIN_TARGET;
    }
  FUZZ_CHECK(boxes > 0 && boxes == targets);
  const int wc = board.worker_col, wr = board.worker_row;
  FUZZ_CHECK(board.terrain[wc][wr] != TERRAIN_WALL && board.objects[wc][wr] == OBJECT_NONE);

  // The worker's area, boxes walked through, never reaches the board's edge.
  std::vector<std::vector<char>> seen(BOARD_COLS, std::vector<char>(BOARD_ROWS, 0));
  std::vector<std::pair<int, int>> stack{{wc, wr}};
  seen[wc][wr] = 1;
  while (!stack.empty()) {
    const auto [c, r] = stack.back();
    stack.pop_back();
    FUZZ_CHECK(c > 0 && r > 0 && c < BOARD_COLS - 1 && r < BOARD_ROWS - 1);
    const int around[4][2] = {{c + 1, r}, {c - 1, r}, {c, r + 1}, {c, r - 1}};
    for (const auto& n : around)
      if (!seen[n[0]][n[1]] && board.terrain[n[0]][n[1]] != TERRAIN_WALL) {
        seen[n[0]][n[1]] = 1;
        stack.push_back({n[0], n[1]});
      }
  }

  game.target_count = -1;
  load_board(board);
  FUZZ_CHECK(game.target_count == targets);
  FUZZ_CHECK(game.player_x == cell_x(wc) && game.player_y == cell_y(wr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzTempPath file("collection.txt");
  file.write(std::string(reinterpret_cast<const char*>(data), size));
  Collection collection;
  try {
    collection = read_collection(file.path);
  } catch (const CollectionError& error) {
    FUZZ_CHECK(std::string(error.what()).rfind(file.path + ": ", 0) == 0);
    return 0;
  }
  // Every level of the file is played or left out, numbered in file order.
  std::size_t played = 0, left = 0;
  for (int number = 1; played < collection.levels.size() || left < collection.left_out.size(); ++number) {
    if (played < collection.levels.size() && collection.levels[played].number == number) {
      FUZZ_CHECK(drawable(collection.levels[played].title));
      check_board(collection.levels[played++].board);
    } else {
      FUZZ_CHECK(left < collection.left_out.size() && collection.left_out[left].number == number);
      FUZZ_CHECK(drawable(collection.left_out[left].title) && !collection.left_out[left].reason.empty());
      ++left;
    }
  }
  return 0;
}
