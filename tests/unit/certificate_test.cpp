// The solution file and the hint that follows it: lines that cannot be
// trusted are dropped, a certificate is replayed before it is believed, and
// on the way of a shipped level's solution the hint answers without searching.
#include <gtest/gtest.h>

#include <string>

#include "board_fixture.h"
#include "core/aid_state.h"
#include "core/certificate.h"
#include "core/game_paths.h"
#include "core/game_state.h"
#include "core/hint.h"
#include "core/level_file.h"
#include "core/move_engine.h"
#include "core/play_state.h"
#include "levels_test_support.h"

namespace {

using namespace board_fixture;
using levels_test::puzzle_of;

TEST(Certificates, OnlyWellFormedLinesAreRead) {
  const std::string text =
      "; a comment\n"
      "1 2 rRR\r\n"              // CR LF line end
      "2 1 x\n"                  // not a step letter
      "3 -1 R\n"                 // negative pushes
      "4 1 R extra\n"            // a field too many
      "0 1 R\n"                  // no level 0
      "5 3\n"                    // no path
      "\n"
      "6 0 udlr\n";
  const std::vector<Certificate> read = parse_certificates(text);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].level, 1);
  EXPECT_EQ(read[0].pushes, 2);
  EXPECT_EQ(read[0].path, "rRR");
  EXPECT_EQ(read[1].level, 6);
  EXPECT_EQ(parse_certificates(format_certificates(read)).size(), 2u);
}

// Two boxes, two targets; the worker must go round the first box.
constexpr const char* TWO_BOXES = "#######\n#@$ . #\n# $ . #\n#     #\n#######\n";

TEST(Certificates, ReplayedBeforeTheyAreBelieved) {
  const Puzzle start = puzzle_of(TWO_BOXES);
  const struct {
    const char* path;
    std::size_t pushes;  // 0: refused
  } cases[] = {
      {"RRddlluRR", 4},   // both boxes home
      {"RR", 0},          // the second box is left off its target
      {"RRdlRR", 0},      // walks into a box without pushing it: not a legal step
      {"rRR", 0},         // a walk into a box
      {"URR", 0},         // into the wall
      {"RRddlluRRR", 0},  // pushes a box on past its target
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.path);
    EXPECT_EQ(certified_pushes(start, tc.path).size(), tc.pushes);
  }
}

TEST(Certificates, APositionIsOnTheWayOnlyWithTheBoxesAndTheWorkerWhereTheWayPutsThem) {
  const Puzzle start = puzzle_of(TWO_BOXES);
  const std::vector<CertifiedPush> pushes = certified_pushes(start, "RRddlluRR");
  ASSERT_EQ(pushes.size(), 4u);
  const struct {
    const char* name;
    const char* level;
    int along;
  } cases[] = {
      {"the start", TWO_BOXES, 0},
      {"the start, worker walked off", "#######\n# $ . #\n# $ . #\n#   @ #\n#######\n", 0},
      {"after one push", "#######\n# @$. #\n# $ . #\n#     #\n#######\n", 1},
      {"after three pushes", "#######\n#   * #\n#  $. #\n#  @  #\n#######\n", 3},
      {"solved", "#######\n#   * #\n#   *@#\n#     #\n#######\n", 4},
      {"off the way", "#######\n#  @. #\n# $$. #\n#     #\n#######\n", -1},
  };
  const Cell origin = level_origin(parse_levels(TWO_BOXES, "test").at(0));
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    // The notation cannot start a level with a box on a target ('*'), so the
    // position is read off the text cell by cell.
    Puzzle position = start;
    position.boxes.clear();
    int col = 0, row = 0;
    for (const char* ch = tc.level; *ch; ++ch) {
      if (*ch == '\n') {
        ++row;
        col = 0;
        continue;
      }
      for (int i = 0; i < start.cell_count; ++i)
        if (start.board_col[i] == origin.col + col && start.board_row[i] == origin.row + row) {
          if (*ch == '$' || *ch == '*') position.boxes.push_back(i);
          if (*ch == '@') position.worker = i;
        }
      ++col;
    }
    EXPECT_EQ(pushes_along(start, pushes, position), tc.along);
  }
}

// A worker shut in a pocket is off the way even with the boxes in place.
TEST(Certificates, TheWorkerMustReachWhereTheWayLeftHim) {
  const char* level = "#######\n#@$  .#\n###$###\n  # #\n  #.#\n  ###\n";
  const Puzzle start = puzzle_of(level);
  const std::vector<CertifiedPush> pushes = certified_pushes(start, "RRRlDD");
  ASSERT_EQ(pushes.size(), 5u);
  Puzzle walled = start;
  // The boxes as at the start, the worker below the lower box: he cannot get back.
  walled.worker = start.next[start.boxes[1]][DIRECTION_DOWN];
  EXPECT_EQ(pushes_along(start, pushes, walled), -1);
}

class ShippedHint : public BoardTest {};

// Plays a push on the grids as a player would after walking to it.
void play_push(int col, int row, const Direction& d) {
  set_object_at(col, row, OBJECT_NONE);
  set_object_at(col + d.dc, row + d.dr, OBJECT_BOX);
  game.player_x = cell_x(col);
  game.player_y = cell_y(row);
}

bool all_home() {
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r)
      if (game.objects[c][r] == OBJECT_BOX && game.terrain[c][r] != TERRAIN_TARGET) return false;
  return true;
}

// Every shipped level with a certificate: at its start and after each hinted
// push the hint answers at once, and following it solves the level in the
// certified number of pushes.
TEST_F(ShippedHint, FollowsTheCertificateWithoutSearching) {
  const int levels = std::min(level_count_of(level_file_path().c_str()) - 1, MAX_LEVELS);
  ASSERT_GE(levels, 1);
  for (int level = 1; level <= levels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const Certificate certificate = read_certificate(data_file(SOLUTION_FILE_NAME).c_str(), level);
    ASSERT_EQ(certificate.level, level) << "no certificate in " << data_file(SOLUTION_FILE_NAME);
    clear_all();
    game.current_level = level;
    load_level();
    reset_play_state();
    int pushes = 0;
    while (!all_home() && pushes <= certificate.pushes) {
      hint_start();
      ASSERT_EQ(aids.hint_status, HINT_FOUND) << "after " << pushes << " pushes";
      ASSERT_FALSE(aids.hint_run.search) << "searched after " << pushes << " pushes";
      play_push(aids.hint_col, aids.hint_row, DIRECTIONS[aids.hint_direction]);
      ++pushes;
    }
    EXPECT_TRUE(all_home());
    EXPECT_EQ(pushes, certificate.pushes);
  }
}

// Off the certified way the hint searches, as it does without a solution
// file. Any first push but the certified one leaves the way: a position the
// way reached later in one push would make the way longer than optimal.
TEST_F(ShippedHint, SearchesOffTheWay) {
  clear_all();
  game.current_level = 1;
  load_level();
  reset_play_state();
  hint_start();
  ASSERT_EQ(aids.hint_status, HINT_FOUND);
  const int hinted_col = aids.hint_col, hinted_row = aids.hint_row, hinted = aids.hint_direction;
  hint_cancel();

  const Puzzle& area = aids.area;
  std::vector<char> box_here(area.cell_count, 0), reached(area.cell_count, 0);
  for (int b : area.boxes) box_here[b] = 1;
  std::vector<int> queue{area.worker};
  reached[area.worker] = 1;
  for (std::size_t i = 0; i < queue.size(); ++i)
    for (int d = 0; d < 4; ++d) {
      const int n = area.next[queue[i]][d];
      if (n >= 0 && !box_here[n] && !reached[n]) reached[n] = 1, queue.push_back(n);
    }
  bool pushed = false;
  for (int b : area.boxes)
    for (int k = 0; k < 4 && !pushed; ++k) {
      const Direction& d = DIRECTIONS[k];
      const int col = area.board_col[b], row = area.board_row[b];
      if (col == hinted_col && row == hinted_row && k == hinted) continue;
      const int stand = aids.area_cell[col - d.dc][row - d.dr];
      if (stand < 0 || !reached[stand] || terrain_at(col + d.dc, row + d.dr) == TERRAIN_WALL ||
          box_at(col + d.dc, row + d.dr))
        continue;
      play_push(col, row, d);
      pushed = true;
    }
  ASSERT_TRUE(pushed) << "level 1 offers only the certified push";
  hint_start();
  ASSERT_EQ(aids.hint_status, HINT_SEARCHING);
  while (hint_step(1 << 20) == HINT_SEARCHING) {
  }
  EXPECT_NE(aids.hint_status, HINT_NOT_FOUND);
}

}  // namespace
