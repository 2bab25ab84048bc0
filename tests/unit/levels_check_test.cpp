// check: every fault of a record is found and named by level and cell; good
// files pass with a table; the shipped file keeps what the window tests use.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <sstream>

#include "level_check.h"
#include "level_commands.h"
#include "levels_test_support.h"
#include "board_fixture.h"
#include "level_criteria.h"
#include "core/certificate.h"
#include "core/game_paths.h"
#include "core/level_file.h"
#include "core/move_engine.h"
#include "core/play_state.h"

namespace {

using levels_test::TempPath;

// 7 x 4, placed at columns 7..13 and rows 5..8: worker (8, 6), box (9, 6),
// target (11, 6). Two pushes, two moves.
constexpr const char* GOOD_LEVEL = "#######\n#@$ . #\n#     #\n#######\n";

// Byte offset of cell (col, row) in a record in the standard spacing.
std::size_t offset_of(int col, int row) { return static_cast<std::size_t>(row * 65 + col * 3); }

// Every damage starts from these bytes, built by importing GOOD_LEVEL the way a real source is
// imported, so any fault the checker reports can only come from the damage applied on top.
std::string good_record() {
  const TempPath source("source.txt");
  const TempPath out("out.dat");
  source.write(GOOD_LEVEL);
  std::ostringstream err;
  EXPECT_EQ(import_levels(source.path, out.path, err), EXIT_OK) << err.str();
  return out.read();
}

// One way to break a good record: single codes written straight into cell bytes, then an optional
// edit of the raw bytes, and a piece of the message the check must print, worded for level 1.
struct Damage {
  const char* name;
  std::vector<std::pair<Cell, char>> codes;  // cells given a new one-digit code
  std::string (*edit)(std::string);          // any other change of the bytes, or null
  const char* wording;
};

// The cases show what the digits mean: '5' adds a box (two boxes, one target), '6' a worker and
// '2' clears a cell. In unsolvable, the box goes to (12, 7) and the target, '3', to (12, 6), so
// counts and walls still pass. But (12, 7) lies against the right wall at column 13 and the bottom
// wall at row 8, so the box is stuck in a corner. short_record drops the record's closing CRLF,
// leaving 975 bytes, and missing_code blanks one code.
const Damage DAMAGES[] = {
    {"code_out_of_range", {{{0, 5}, '7'}}, nullptr, "level 1, cell (column 0, row 5): code '7' is not one of 0..6"},
    {"two_digit_code", {}, [](std::string r) { return r.replace(offset_of(3, 3), 2, "44"); },
     "level 1, cell (column 3, row 3): code '44'"},
    {"second_worker", {{{12, 7}, '6'}}, nullptr, "level 1, cell (column 12, row 7): a second worker"},
    {"no_worker", {{{8, 6}, '2'}}, nullptr, "level 1: no worker"},
    {"extra_box", {{{12, 7}, '5'}}, nullptr, "level 1: 2 boxes but 1 targets"},
    {"no_box_no_target", {{{9, 6}, '2'}, {{11, 6}, '2'}}, nullptr, "level 1: no box"},
    {"wall_gap_to_the_edge", {{{7, 6}, '2'}}, nullptr, "level 1, cell (column 0, row 0): the worker's area touches the board edge"},
    {"box_outside", {{{2, 2}, '5'}, {{3, 3}, '3'}}, nullptr,
     "level 1, cell (column 2, row 2): box outside the worker's area"},
    {"scenery_inside", {{{12, 7}, '1'}}, nullptr, "level 1, cell (column 12, row 7): scenery code 1 inside"},
    {"short_record", {}, [](std::string r) { return r.substr(0, r.size() - 2); }, "level 1: record is 975 bytes"},
    {"missing_code", {}, [](std::string r) { return r.replace(offset_of(20, 14), 1, " "); },
     "level 1: record holds 314 codes"},
    {"unsolvable", {{{11, 6}, '2'}, {{12, 6}, '3'}, {{9, 6}, '2'}, {{12, 7}, '5'}}, nullptr, "level 1: unsolvable"},
};

class DamagedRecord : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedRecord, FailsCheckNamingLevelAndCell) {
  const Damage& damage = GetParam();
  std::string record = good_record();
  // Each code overwrites the one byte at its cell's offset; the byte edit runs afterwards, so its
  // offsets still assume the standard spacing.
  for (const auto& [cell, code] : damage.codes) record[offset_of(cell.col, cell.row)] = code;
  if (damage.edit) record = damage.edit(record);
  const TempPath file("levels.dat");
  // Putting the damaged record second checks that faults are counted against the right record, not
  // simply reported for the first.
  file.write(good_record() + record);  // the damaged one is level 2
  std::string wording = damage.wording;
  // "level 1" is seven characters and opens every wording; the swap makes the expected message
  // name level 2.
  wording.replace(wording.find("level 1"), 7, "level 2");
  std::ostringstream out, err;
  EXPECT_EQ(check_levels(file.path, out, err), EXIT_FAULT);
  EXPECT_NE(err.str().find(wording), std::string::npos) << err.str();
  // No mention of level 1 shows the good record raised nothing and no fault was blamed on it.
  EXPECT_EQ(err.str().find("level 1"), std::string::npos) << "level 1 is good: " << err.str();
}

INSTANTIATE_TEST_SUITE_P(Check, DamagedRecord, ::testing::ValuesIn(DAMAGES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Check, AGoodFilePassesWithItsTable) {
  const TempPath file("levels.dat");
  file.write(good_record() + good_record());
  std::ostringstream out, err;
  EXPECT_EQ(check_levels(file.path, out, err), EXIT_OK) << err.str();
  // The search is for the exact padded row of each level, so a change in the table's column widths
  // fails here.
  EXPECT_NE(out.str().find("    1      1       2      2"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("    2      1       2      2"), std::string::npos) << out.str();
  EXPECT_TRUE(err.str().empty()) << err.str();
}

TEST(Check, AMissingFileFails) {
  std::ostringstream out, err;
  // The path is relative and does not exist; the check must fail and say so on err, not on out.
  EXPECT_EQ(check_levels("tests/fixtures/levels/no_such_file.dat", out, err), EXIT_FAULT);
  EXPECT_NE(err.str().find("cannot read"), std::string::npos);
}

TEST(Solve, PrintsTheSolutionLetters) {
  const TempPath file("levels.dat");
  file.write(good_record());
  std::ostringstream out, err;
  EXPECT_EQ(solve_level(file.path, 1, out, err), EXIT_OK) << err.str();
  // The box is one cell right of the worker and the target two beyond it, so the shortest solution
  // is two pushes right.
  EXPECT_EQ(out.str(), "RR\n");
  // A file of one record has no level 2, so asking for it must fail.
  EXPECT_EQ(solve_level(file.path, 2, out, err), EXIT_FAULT);
}

// The window tests press Right on level 1 and expect a box to move.
TEST(ShippedLevels, LevelOneHasABoxRightOfTheWorkerWithFloorBeyond) {
  // grid.code is indexed by column, then row: a box right of the worker with floor beyond means
  // one Right press moves it.
  const Grid grid = load_grid(level_file_path(), 1);
  const Cell worker = find_worker(grid);
  // Stops the test before the lookups below could use a negative column.
  ASSERT_GE(worker.col, 0);
  EXPECT_EQ(grid.code[worker.col + 1][worker.row], CODE_BOX);
  EXPECT_EQ(grid.code[worker.col + 2][worker.row], TERRAIN_FLOOR);
}

TEST(ShippedLevels, ThirtyRecordsThatPassTheChecksBeforeSolving) {
  const std::string bytes = read_file(level_file_path());
  // The shipped file is exactly MAX_LEVELS records back to back, with nothing before, between or
  // after them.
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(MAX_LEVELS) * LEVEL_RECORD_SIZE);
  for (int k = 1; k <= MAX_LEVELS; ++k) {
    const std::string record = bytes.substr(static_cast<std::size_t>(k - 1) * LEVEL_RECORD_SIZE, LEVEL_RECORD_SIZE);
    // record_faults judges the raw bytes and grid_faults the loaded cells; both must pass for
    // every record.
    EXPECT_TRUE(record_faults(record, k).empty()) << k;
    EXPECT_TRUE(grid_faults(load_grid(level_file_path(), k), k).empty()) << k;
    // Row 0 lies under the HUD: one plain code all along.
    for (int c = 0; c < BOARD_COLS; ++c) EXPECT_EQ(record[offset_of(c, 0)], record[0]) << k;
  }
}

// Tidy shapes: every wall borders (diagonals count) a cell inside the walls,
// so there are no stray wall pieces out in the scenery.
TEST(ShippedLevels, EveryWallBordersTheInside) {
  for (int k = 1; k <= MAX_LEVELS; ++k) {
    const Grid grid = load_grid(level_file_path(), k);
    // A cell is inside when it lies on the board, is not a wall and has a code above the scenery
    // codes (TERRAIN_PLAIN_1 and below); cells off the board count as outside, so a wall on the
    // edge needs an inside neighbour too.
    auto inside = [&](int c, int r) {
      return c >= 0 && r >= 0 && c < BOARD_COLS && r < BOARD_ROWS && grid.code[c][r] > TERRAIN_PLAIN_1 &&
             grid.code[c][r] != TERRAIN_WALL;
    };
    for (int c = 0; c < BOARD_COLS; ++c)
      for (int r = 0; r < BOARD_ROWS; ++r) {
        if (grid.code[c][r] != TERRAIN_WALL) continue;
        bool borders = false;
        // The 3 x 3 block includes the wall itself, which never counts because it is a wall.
        for (int dc = -1; dc <= 1; ++dc)
          for (int dr = -1; dr <= 1; ++dr) borders = borders || inside(c + dc, r + dr);
        EXPECT_TRUE(borders) << "level " << k << ", wall at column " << c << ", row " << r;
      }
  }
}

// Each certificate played key by key through the game's own move engine
// solves its level in the pushes it claims; `check` (levels.check_shipped)
// proves that number optimal.
TEST(ShippedLevels, EveryCertificateSolvesItsLevelThroughTheMoveEngine) {
  using namespace board_fixture;
  // Looked up by a letter's position in DIRECTION_LETTERS, so this order must match that string.
  const int key_of[4] = {ALLEGRO_KEY_UP, ALLEGRO_KEY_DOWN, ALLEGRO_KEY_LEFT, ALLEGRO_KEY_RIGHT};  // DIRECTION_*
  for (int k = 1; k <= MAX_LEVELS; ++k) {
    SCOPED_TRACE("level " + std::to_string(k));
    const Certificate certificate = read_certificate(data_file(SOLUTION_FILE_NAME).c_str(), k);
    ASSERT_EQ(certificate.level, k) << "no certificate in " << data_file(SOLUTION_FILE_NAME);
    // Clear, choose the level, load it, then reset play state, in that order, so each level starts
    // fresh with nothing counted from the last.
    clear_all();
    game.current_level = k;
    load_level();
    reset_play_state();
    for (char letter : certificate.path) {
      // Letters are lowercased first, so either case of a direction presses the same key.
      const char* d = std::strchr(DIRECTION_LETTERS, std::tolower(static_cast<unsigned char>(letter)));
      // take_step gives false for a refused step; any refusal means the certificate and the engine
      // disagree.
      ASSERT_TRUE(take_step({key_of[d - DIRECTION_LETTERS]})) << "a refused step";
    }
    EXPECT_EQ(game.move_count, certificate.pushes);
    // Solved means every box stands on a target; a box off one is reported with its cell.
    for (int c = 0; c < BOARD_COLS; ++c)
      for (int r = 0; r < BOARD_ROWS; ++r)
        if (game.objects[c][r] == OBJECT_BOX) {
          EXPECT_EQ(game.terrain[c][r], TERRAIN_TARGET) << c << "," << r;
        }
  }
  // Leaves the shared game state cleared for the tests that follow.
  clear_all();
}

// Figures that meet every criterion: each case breaks one and must be named
// by its level and the criterion.
std::vector<LevelFigures> good_figures() {
  // Optima rise with two dips, 6 to 5 and 19 to 16, and levels 26 to 30 hold 80, 90, 100, 110 and
  // 120, so three of them reach 100.
  const int pushes[MAX_LEVELS] = {6,  5,  8,  12, 15, 17, 17, 17, 18, 19, 16, 18, 21, 23, 24,
                                  24, 27, 28, 29, 30, 56, 60, 66, 70, 75, 80, 90, 100, 110, 120};
  std::vector<LevelFigures> figures;
  for (int k = 1; k <= MAX_LEVELS; ++k) {
    LevelFigures f;
    f.level = k;
    f.pushes = pushes[k - 1];
    // Closing levels get the constant the closing rule is judged by; the others get 10, which
    // passes because they are not closing levels.
    f.plain_states = k >= CLOSING_FIRST_LEVEL ? CLOSING_FEWEST_PLAIN_STATES : 10;
    figures.push_back(f);
  }
  return figures;
}

TEST(Criteria, EachBrokenOneIsNamedWithItsLevel) {
  // The baseline must pass, or every case below would report faults it did not cause.
  EXPECT_TRUE(criteria_faults(good_figures()).empty());
  // A real placed grid for the shape-repeat case; the scratch file goes away when the lambda
  // returns, but the Grid it returns stays.
  const Grid room = [] {
    const TempPath source("room.txt");
    source.write(GOOD_LEVEL);
    return place_level(parse_levels(source.read(), source.path).at(0), source.path);
  }();
  const struct {
    const char* name;
    void (*edit)(std::vector<LevelFigures>&, const Grid&);
    const char* wording;
  } cases[] = {
      {"long teaching level", [](auto& f, const Grid&) { f[4].pushes = 16; }, "level 5: a teaching level needs at most 15"},
      {"short middle level", [](auto& f, const Grid&) { f[20].pushes = 54; }, "level 21: levels 21 to 25 need at least 55"},
      {"short closing level", [](auto& f, const Grid&) { f[25].pushes = 79; }, "level 26: a closing level needs at least 80"},
      {"too few long ones", [](auto& f, const Grid&) { f[29].pushes = 99; f[28].pushes = 99; },
       "levels 26 to 30: at least 3 need 100 pushes or more, 1 do"},
      {"hides too little", [](auto& f, const Grid&) { f[27].plain_states = 999'999; },
       "level 28: a closing level needs at least 1000000 states"},
      {"a deep dip", [](auto& f, const Grid&) { f[12].pushes = 15; }, "level 13: the optimum must rise"},
      {"unsolved", [](auto& f, const Grid&) { f[6].pushes = -1; }, "level 7: no proven optimum"},
      {"same shape twice", [](auto& f, const Grid& g) { f[9].grid = g; f[10].grid = g; },
       "level 11: its shape repeats level 10's"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    std::vector<LevelFigures> figures = good_figures();
    tc.edit(figures, room);
    const std::vector<std::string> faults = criteria_faults(figures);
    // Exactly one fault per case shows each edit breaks only its own criterion. For example, too
    // few long ones lowers levels 29 and 30 to 99, so only level 28's 100 remains; the step from
    // 100 down to 99 is not named as a dip.
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find(tc.wording), std::string::npos) << faults[0];
  }
  // A dip within the allowance passes: 19 then 16.
  EXPECT_TRUE(criteria_faults(good_figures()).empty());
}

}  // namespace
