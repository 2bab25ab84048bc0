// Level file: record offsets, the level count rule and the code table.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/level_file.h"

namespace {

namespace fs = std::filesystem;

// One record in the shipped spacing: 15 lines of 21 codes, two blanks after
// each code, `eol` after each line, then one empty line.
std::string make_record(const std::vector<std::string>& rows, const std::string& eol = "\r\n") {
  // Each row is 21 codes of three bytes (the code and two blanks) plus the line end, 63 + 2 = 65
  // bytes with CR LF. Fifteen rows and the closing empty line give 15 * 65 + 2 = 977. Missing rows
  // and cells are padded with '0' and long rows are cut, so any input gives a full record.
  std::string out;
  for (int r = 0; r < BOARD_ROWS; ++r) {
    const std::string row = r < static_cast<int>(rows.size()) ? rows[r] : "";
    for (int c = 0; c < BOARD_COLS; ++c) {
      out += c < static_cast<int>(row.size()) ? row[c] : '0';
      out += "  ";
    }
    out += eol;
  }
  return out + eol;
}

// A record whose every cell holds `code` (single digit), so it is easy to spot.
std::string uniform_record(char code) {
  return make_record(std::vector<std::string>(BOARD_ROWS, std::string(BOARD_COLS, code)));
}

class LevelFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = GameState{};
    // The file name joins the random seed and the test name so tests do not share a file.
    path_ = (fs::temp_directory_path() /
             ("brumlaki_levels_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt"))
                .string();
  }
  void TearDown() override { std::remove(path_.c_str()); }

  void write(const std::string& bytes) {
    // Binary mode writes the bytes as given, so CR LF is not translated on platforms that would.
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  void load(int level) {
    game.current_level = level;
    load_level_from(path_.c_str());
  }
  int terrain_sum() const {
    int sum = 0;
    for (auto& column : game.terrain)
      for (int t : column) sum += t;
    return sum;
  }
  int box_count() const {
    int n = 0;
    for (auto& column : game.objects)
      for (int o : column) n += o == OBJECT_BOX;
    return n;
  }

  std::string path_;
};

TEST_F(LevelFileTest, RecordsAreFoundByOffsetAndCountedByTheDivisorRule) {
  std::string file;
  for (int k = 0; k < 30; ++k) file += uniform_record(static_cast<char>('0' + k % 5));
  ASSERT_EQ(file.size(), 29310u);
  write(file);
  // Thirty records count as 31: every case fits size / 976 + 1, here 29310 / 976 = 30, plus one.
  EXPECT_EQ(level_count_of(path_.c_str()), 31);

  // Level k is uniform code (k - 1) % 5: levels 1, 2 and 30 start at 0, 977 and 28333.
  for (int level : {1, 2, 30}) {
    load(level);
    const int code = (level - 1) % 5;
    EXPECT_EQ(game.terrain[0][0], code) << "level " << level;
    EXPECT_EQ(game.terrain[20][14], code) << "level " << level;
  }
  // Byte 28333 = 29 * 977 opens level 30, whose uniform code is (30 - 1) % 5 = 4.
  EXPECT_EQ(std::string(file, 28333, 3), "4  ");
}

TEST_F(LevelFileTest, LevelCountFollowsFileSize) {
  const struct {
    size_t bytes;
    int expected;
  } cases[] = {{29310, 31}, {29308, 31}, {975, 1}, {976, 2}, {0, 1}};
  // Only the size counts, not the content: 975 bytes give 0 + 1 = 1, 976 give 2, 29308 give 30 + 1
  // = 31, and an empty or missing file still counts 1.
  for (const auto& c : cases) {
    write(std::string(c.bytes, ' '));
    EXPECT_EQ(level_count_of(path_.c_str()), c.expected) << c.bytes << " bytes";
  }
  std::remove(path_.c_str());
  EXPECT_EQ(level_count_of(path_.c_str()), 1) << "no file";
}

// The first record must parse whole. At 976 bytes, the record without its final line end still
// passes; 975 does not. A bad token, an int overflow or too few codes (600 bytes of codes, 200 of
// 315, then blanks) fails even at full size.
TEST_F(LevelFileTest, UsableOnlyWithAWholeFirstLevel) {
  const std::string good = make_record({"44444", "46532", "44444"});
  ASSERT_EQ(good.size(), 977u);
  const struct {
    const char* name;
    std::string bytes;
    bool usable;
  } cases[] = {
      {"one level", good, true},
      {"one level without its last line end", good.substr(0, 976), true},
      {"two levels", good + good, true},
      {"empty", "", false},
      {"shorter than a record", good.substr(0, 975), false},
      {"a bad token", std::string(good).replace(good.find("3"), 1, "x"), false},
      {"a number past int", std::string(good).replace(good.find("3"), 1, "99999999999"), false},
      {"too few codes", good.substr(0, 600) + std::string(377, ' '), false},
  };
  for (const auto& c : cases) {
    write(c.bytes);
    EXPECT_EQ(level_file_usable(path_.c_str()), c.usable) << c.name;
  }
  std::remove(path_.c_str());
  EXPECT_FALSE(level_file_usable(path_.c_str())) << "no file";
}

// Codes 0 to 4 load as terrain of the same value, while 5, 6 and 7 load as terrain 2. Code 5 also
// places a box and 6 the worker, here at column 7, row 1. Of these codes, only 3 adds to
// target_count.
TEST_F(LevelFileTest, CodesFillTheGridsAndPlaceTheWorker) {
  // Row 1 holds every code once, in columns 1..8.
  write(make_record({"111111111111111111111", "101234567000000000000"}));
  load(1);
  const int expected_terrain[] = {0, 1, 2, 3, 4, 2, 2, 2};
  for (int code = 0; code <= 7; ++code) {
    EXPECT_EQ(game.terrain[1 + code][1], expected_terrain[code]) << "code " << code;
    EXPECT_EQ(game.objects[1 + code][1], code == 5 ? OBJECT_BOX : OBJECT_NONE) << "code " << code;
  }
  EXPECT_EQ(game.target_count, 1);
  EXPECT_EQ(box_count(), 1);
  EXPECT_EQ(game.player_x, cell_x(7));
  EXPECT_EQ(game.player_y, cell_y(1));
}

TEST_F(LevelFileTest, LineEndsOfEitherKindReadAlike) {
  const std::vector<std::string> rows = {"444444", "426534", "444444"};
  std::string lf = make_record(rows, "\n");
  // The LF record is 15 * 64 + 1 = 961 bytes; spaces pad it to 977 so level 2 still starts at byte
  // 977.
  lf += std::string(977 - lf.size(), ' ');  // keep the record size
  write(lf + make_record(rows, "\n"));
  load(2);
  const int lf_sum = terrain_sum();
  const int lf_x = game.player_x;

  write(make_record(rows) + make_record(rows));
  load(2);
  EXPECT_EQ(terrain_sum(), lf_sum);
  EXPECT_EQ(game.player_x, lf_x);
  EXPECT_EQ(game.player_x, cell_x(2));
  EXPECT_EQ(box_count(), 1);
  EXPECT_EQ(game.target_count, 1);
}

TEST_F(LevelFileTest, WorkerStartRules) {
  // No start code: the worker stays where the previous level put it.
  write(make_record({"444", "462"}) + make_record({"444", "422"}) +
        make_record({"4444", "4626", "4262"}));
  load(1);
  ASSERT_EQ(game.player_x, cell_x(1));
  load(2);
  EXPECT_EQ(game.player_x, cell_x(1));
  EXPECT_EQ(game.player_y, cell_y(1));
  // Two start codes: the later one in reading order wins (row 2 beats row 1).
  load(3);
  EXPECT_EQ(game.player_x, cell_x(2));
  EXPECT_EQ(game.player_y, cell_y(2));
}

TEST_F(LevelFileTest, BadTokenOrShortRecordZeroesTheRest) {
  std::string record = make_record({"444444444444444444444", "433333333333333333334"});
  // The first 3, at row 1 column 1, becomes x. Codes read before it (the wall row and the 4 at
  // column 0) stay, and that cell and every later one read 0, so none of the row's 3s counts as a
  // target.
  const std::string bad_token = std::string(record).replace(record.find("3"), 1, "x");
  write(bad_token);
  load(1);
  EXPECT_EQ(game.terrain[0][1], TERRAIN_WALL);
  EXPECT_EQ(game.terrain[1][1], 0);
  EXPECT_EQ(game.terrain[20][14], 0);
  EXPECT_EQ(game.target_count, 0);

  // A number too large for an int fails like a bad token, and its cell reads 0.
  write(std::string(record).replace(record.find("3"), 1, "99999999999"));
  load(1);
  EXPECT_EQ(game.terrain[0][1], TERRAIN_WALL);
  EXPECT_EQ(game.terrain[1][1], 0);
  EXPECT_EQ(game.terrain[2][1], 0);
  EXPECT_EQ(game.target_count, 0);

  // Row 0's 65 bytes plus 30 of row 1 hold codes for columns 0 to 9: the wall and nine targets,
  // with column 10 onward reading 0.
  write(record.substr(0, 65 + 30));  // row 0 and ten codes of row 1
  load(1);
  EXPECT_EQ(game.terrain[20][0], TERRAIN_WALL);
  EXPECT_EQ(game.terrain[9][1], TERRAIN_TARGET);
  EXPECT_EQ(game.terrain[10][1], 0);
  EXPECT_EQ(game.target_count, 9);
}

TEST_F(LevelFileTest, LevelsOutsideTheFileGiveAnEmptyBoardAndKeepTheWorker) {
  write(make_record({"45555", "46333"}));
  load(1);
  const int x = game.player_x, y = game.player_y;
  // Level 0, a negative level and levels past a one-record file each load an empty board and leave
  // the worker where level 1 put it.
  for (int level : {0, -3, 2, 1000}) {
    load(level);
    EXPECT_EQ(terrain_sum(), 0) << "level " << level;
    EXPECT_EQ(box_count(), 0) << "level " << level;
    EXPECT_EQ(game.target_count, 0) << "level " << level;
    EXPECT_EQ(game.player_x, x);
    EXPECT_EQ(game.player_y, y);
  }
  std::remove(path_.c_str());
  load(1);
  EXPECT_EQ(terrain_sum(), 0) << "missing file";
}

TEST_F(LevelFileTest, AGarbageRecordInTheMiddleLoadsAsTheBoardReadBeforeItAndHarmsNoOther) {
  // A record-sized block of garbage as level 2 of 3, so the records after it
  // keep their places; the loader keeps the codes read before the first bad
  // token and makes every cell after it 0.
  const std::string wall_row = make_record({std::string(BOARD_COLS, '4')}).substr(0, 3 * BOARD_COLS + 2);
  // Pads a block with blanks to exactly one record so the third record keeps its offset.
  auto sized = [](std::string bytes) {
    bytes.resize(LEVEL_RECORD_SIZE, ' ');
    return bytes;
  };
  const struct {
    const char* name;
    std::string record;
    int cells_read;  // cells in reading order that hold the record's own code 4
  } cases[] = {
      {"letters", std::string(LEVEL_RECORD_SIZE, 'x'), 0},
      {"high bytes", std::string(LEVEL_RECORD_SIZE, '\xff'), 0},
      {"NUL bytes", std::string(LEVEL_RECORD_SIZE, '\0'), 0},
      {"a number beyond int", sized("99999999999999999999" + std::string(300, ' ') + "4  4  4"), 0},
      {"one good row, then letters", sized(wall_row + std::string(100, 'q')), BOARD_COLS},
  };
  // Row 1 of level 1 holds the worker at column 1, two targets and one box.
  const std::string first = make_record({"111111", "163351"});
  const std::string third = uniform_record('3');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.record.size(), static_cast<size_t>(LEVEL_RECORD_SIZE));
    write(first + c.record + third);
    // Three records make 2931 bytes, which count as 2931 / 976 + 1 = 4.
    EXPECT_EQ(level_count_of(path_.c_str()), 4);

    load(1);
    EXPECT_EQ(game.terrain[1][1], TERRAIN_FLOOR);
    EXPECT_EQ(game.player_x, cell_x(1));
    EXPECT_EQ(game.target_count, 2);
    EXPECT_EQ(box_count(), 1);

    load(2);
    for (int r = 0; r < BOARD_ROWS; ++r)
      for (int col = 0; col < BOARD_COLS; ++col) {
        // Cells are read row by row, so cell (col, r) is read at position r * 21 + col. Only the
        // first cells_read of them hold wall, and terrain is indexed column first.
        const int expected = r * BOARD_COLS + col < c.cells_read ? TERRAIN_WALL : 0;
        ASSERT_EQ(game.terrain[col][r], expected) << "cell " << col << "," << r;
      }
    EXPECT_EQ(box_count(), 0);
    EXPECT_EQ(game.target_count, 0);
    EXPECT_EQ(game.player_x, cell_x(1)) << "no start code: the worker stays";
    EXPECT_EQ(game.player_y, cell_y(1));

    // The garbage did not shift level 3: it still reads whole as targets in all 315 cells.
    load(3);
    EXPECT_EQ(terrain_sum(), TERRAIN_TARGET * BOARD_COLS * BOARD_ROWS);
    EXPECT_EQ(game.target_count, BOARD_COLS * BOARD_ROWS);
  }
}

TEST_F(LevelFileTest, NegativeCodesBecomeScenery) {
  // An all-'0' record with its first two bytes replaced by -4, which keeps the record size; the
  // negative code loads as TERRAIN_PLAIN_0.
  write(make_record({}) .replace(0, 2, "-4"));
  load(1);
  EXPECT_EQ(game.terrain[0][0], TERRAIN_PLAIN_0);
}

}  // namespace
