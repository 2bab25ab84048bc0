// Collections: the notation as written by others, where each level lands on
// the board, the levels left out and why, and files that are no collection.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/collection.h"
#include "core/level_text.h"

namespace {

namespace fs = std::filesystem;

// --- the notation ---

struct Notation {
  // One piece of level text and how split_levels must hold it. Rows keep only cells. lines gives
  // the source line of each row, so rows split by '|' share one line. fault is matched as a
  // substring.
  const char* name;
  std::string source;
  std::vector<std::string> rows;  // as held: cells only
  std::vector<int> lines;
  std::string fault;  // a piece of it, "" for none
};

// Counts repeat the cell that follows them: "2#3-#" gives "##" plus three floor cells plus "#". A
// two-digit count like 12 works the same way. Floor cells after a row's last wall are dropped, as
// in "_#@#-_". A foreign character is left out of the row but still reported as the fault.
const Notation NOTATION[] = {
    {"run_length", "5#\n#@$.#\n2#3-#\n", {"#####", "#@$.#", "##   #"}, {1, 2, 3}, ""},
    {"counts_of_two_digits", "12#\n", {"############"}, {1}, ""},
    {"bar_breaks_rows", "#####|#@$.#||#####\n", {"#####", "#@$.#", "", "#####"}, {1, 1, 1, 1}, ""},
    {"dash_and_underscore_are_floor", "--###\n_#@#-_\n", {"  ###", " #@#"}, {1, 2}, ""},
    {"on_target_kept", "#*+.#\n", {"#*+.#"}, {1}, ""},
    {"crlf_and_byte_order_mark", "\xEF\xBB\xBF###\r\n#@#\r\n", {"###", "#@#"}, {1, 2}, ""},
    {"foreign_character", "###\n#@x#\n", {"###", "#@#"}, {1, 2}, "unexpected character 'x'"},
    {"count_at_line_end", "#@#3\n", {"#@#"}, {1}, "repeats no cell"},
    {"count_before_bar", "#@#3|#\n", {"#@#", "#"}, {1, 1}, "repeats no cell"},
};

class NotationTest : public ::testing::TestWithParam<Notation> {};

TEST_P(NotationTest, ReadsIntoPlainCells) {
  const Notation& n = GetParam();
  // Every case in the table holds exactly one level, so anything else fails before the rows are
  // compared.
  const std::vector<LevelText> levels = split_levels(n.source);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].rows, n.rows);
  EXPECT_EQ(levels[0].lines, n.lines);
  if (n.fault.empty()) {
    EXPECT_EQ(levels[0].fault, "");
  } else {
    // The fault is found by substring, so the full message may carry more text, such as a line
    // number.
    EXPECT_NE(levels[0].fault.find(n.fault), std::string::npos) << levels[0].fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Collection, NotationTest, ::testing::ValuesIn(NOTATION),
                         [](const auto& info) { return std::string(info.param.name); });

// "; Set" is replaced by "; First", the nearest comment above the first level. The whitespace-only
// line ends a level, and the next level keeps "First" because no new comment came between them.
TEST(Notation, TitlesAreTheLastCommentBeforeALevelAndBlankLinesSeparate) {
  const std::vector<LevelText> levels = split_levels("; Set\n; First\n#@$.#\n   \n#@$.#\n; Third\n\n#@$.#\n");
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].title, "First");
  EXPECT_EQ(levels[1].title, "First");  // as the level tool has always read it
  EXPECT_EQ(levels[2].title, "Third");
  EXPECT_EQ(levels[2].first_line, 8);

  // Every level after a comment copies it: a huge one is cut.
  EXPECT_EQ(split_levels("; " + std::string(5000, 'x') + "\n#\n").at(0).title.size(), 1000u);
}

// --- placement ---

const LevelBoard& only_level(const Collection& collection) {
  // Fails the test but still returns unless exactly one level was read and none was left out; the
  // report shows why. at(0) throws if no level was read at all.
  EXPECT_TRUE(collection.left_out.empty()) << left_out_report(collection);
  EXPECT_EQ(collection.levels.size(), 1u);
  return collection.levels.at(0).board;
}

TEST(Placement, CentredWithBoxAndWorkerStartingOnTargets) {
  // 7 x 4: columns (21 - 7) / 2 = 7 .. 13, rows (15 - 4) / 2 = 5 .. 8.
  const Collection c = read_collection_text("#######\n#+*$$.#\n#     #\n#######\n", "c.txt");
  const LevelBoard& b = only_level(c);
  EXPECT_FALSE(c.levels[0].turned);
  EXPECT_EQ(b.terrain[7][5], TERRAIN_WALL);
  EXPECT_EQ(b.terrain[13][8], TERRAIN_WALL);
  // The worker is at text column 1, row 1, so it lands on column 7 + 1 and row 5 + 1.
  EXPECT_EQ(b.worker_col, 8);
  EXPECT_EQ(b.worker_row, 6);
  EXPECT_EQ(b.terrain[8][6], TERRAIN_TARGET);  // worker on a target
  EXPECT_EQ(b.terrain[9][6], TERRAIN_TARGET);  // box on a target
  EXPECT_EQ(b.objects[9][6], OBJECT_BOX);
  EXPECT_EQ(b.terrain[10][6], TERRAIN_FLOOR);
  EXPECT_EQ(b.objects[10][6], OBJECT_BOX);
  EXPECT_EQ(b.terrain[11][7], TERRAIN_FLOOR);
  // Background terrain is any value at or below TERRAIN_PLAIN_1, so this checks a range rather
  // than one value.
  EXPECT_LE(b.terrain[6][6], TERRAIN_PLAIN_1) << "outside the walls is background";

  // The game plays it from its grids, like a level of the level file.
  game = GameState{};
  load_board(b);
  // The three targets are the worker's cell '+', the box's cell '*' and the plain target '.'.
  EXPECT_EQ(game.target_count, 3);
  EXPECT_EQ(game.player_x, cell_x(8));
  EXPECT_EQ(game.player_y, cell_y(6));
  EXPECT_EQ(game.objects[9][6], OBJECT_BOX);
  EXPECT_EQ(game.terrain[9][6], TERRAIN_TARGET);
}

TEST(Placement, FloorOutsideTheWallsIsBackgroundAndClosedPocketsStayFloor) {
  // The '--' above the walls is outside; the cell right of the target is a
  // closed pocket. 8 x 4: columns 6 .. 13, rows 5 .. 8.
  const Collection c = read_collection_text("--######\n###@.# #\n#  $ ###\n########\n", "c.txt");
  const LevelBoard& b = only_level(c);
  EXPECT_LE(b.terrain[6][5], TERRAIN_PLAIN_1);
  EXPECT_LE(b.terrain[7][5], TERRAIN_PLAIN_1);
  // Column 12, row 6 is text column 6, row 1: a space shut in by walls. It stays floor even though
  // no one can reach it.
  EXPECT_EQ(b.terrain[12][6], TERRAIN_FLOOR);
  EXPECT_EQ(b.terrain[7][7], TERRAIN_FLOOR);
}

TEST(Placement, TheWholeBoardFitsUnturned) {
  const std::string wall(BOARD_COLS, '#');
  std::string source = wall + "\n#@$." + std::string(BOARD_COLS - 5, ' ') + "#\n";
  for (int r = 2; r < BOARD_ROWS - 1; ++r) source += "#" + std::string(BOARD_COLS - 2, ' ') + "#\n";
  source += wall + "\n";
  const Collection c = read_collection_text(source, "c.txt");
  const LevelBoard& b = only_level(c);
  EXPECT_FALSE(c.levels[0].turned);
  // A level of exactly BOARD_COLS by BOARD_ROWS fits unturned with no offset, so text positions
  // equal board positions.
  EXPECT_EQ(b.terrain[0][0], TERRAIN_WALL);
  EXPECT_EQ(b.terrain[BOARD_COLS - 1][BOARD_ROWS - 1], TERRAIN_WALL);
  EXPECT_EQ(b.worker_col, 1);
  EXPECT_EQ(b.worker_row, 1);
}

TEST(Placement, ATallLevelIsTurnedAQuarterClockwise) {
  // 3 wide and 17 tall: turned it is 17 wide and 3 tall, at columns 2 .. 18, rows 6 .. 8.
  std::string source = "###\n#@#\n#$#\n#.#\n";
  for (int r = 4; r < 16; ++r) source += "# #\n";
  source += "###\n";
  const Collection c = read_collection_text(source, "c.txt");
  const LevelBoard& b = only_level(c);
  EXPECT_TRUE(c.levels[0].turned);
  // Row r, column k of the text lands on column 2 + 16 - r, row 6 + k.
  EXPECT_EQ(b.worker_col, 17);
  EXPECT_EQ(b.worker_row, 7);
  EXPECT_EQ(b.objects[16][7], OBJECT_BOX);
  EXPECT_EQ(b.terrain[15][7], TERRAIN_TARGET);
  EXPECT_EQ(b.terrain[2][7], TERRAIN_WALL);
  EXPECT_EQ(b.terrain[3][7], TERRAIN_FLOOR);
}

// --- levels left out ---

struct LeftOut {
  const char* name;
  std::string level;
  const char* reason;  // a piece of it
};

// Builds a closed width by height room with the worker, box and target in its first inner row. The
// width must be at least 5 so that width - 5 is never negative.
std::string sized_level(int width, int height) {
  std::string out = std::string(width, '#') + "\n#@$." + std::string(width - 5, ' ') + "#\n";
  for (int r = 2; r < height - 1; ++r) out += "#" + std::string(width - 2, ' ') + "#\n";
  return out + std::string(width, '#') + "\n";
}

const LeftOut LEFT_OUT[] = {
    {"no_worker", "#####\n# $.#\n#####\n", "no worker"},
    {"two_workers", "######\n#@$.@#\n######\n", "2 workers"},
    {"no_box", "#####\n#@ .#\n#####\n", "no box"},
    {"boxes_and_targets_not_as_many", "#######\n#@$*$.#\n#######\n", "3 boxes but 2 targets"},
    {"worker_walks_off_the_board", "#####\n#@$.\n#####\n", "walk off the board"},
    {"open_to_the_board_edge", "@$.#\n####\n", "walk off the board"},
    {"box_outside_the_walls", "#####\n#@$.#\n#####\n$.\n", "outside the walls"},
    {"too_wide_even_turned", sized_level(22, 5), "too big: 22 x 5"},
    {"too_big_both_ways", sized_level(16, 16), "too big: 16 x 16"},
    {"over_a_thousand_rows", sized_level(5, 1001), "line 1002: more than 1000 rows"},
    {"foreign_character", "#####\n#@$.#\n#####\nTitle: x\n", "line 5: unexpected character 'T'"},
};

class LeftOutTest : public ::testing::TestWithParam<LeftOut> {};

TEST_P(LeftOutTest, IsListedWithNumberTitleAndReasonAndTheRestIsPlayed) {
  const LeftOut& bad = GetParam();
  // A bad level titled "Broken", a blank line, then a good level written with '|'. The good level
  // is numbered 2 because numbering counts left-out levels too.
  const Collection c = read_collection_text("; Broken\n" + bad.level + "\n; Good\n#####|#@$.#|#####\n", "c.txt");
  ASSERT_EQ(c.left_out.size(), 1u);
  EXPECT_EQ(c.left_out[0].number, 1);
  EXPECT_EQ(c.left_out[0].title, "Broken");
  EXPECT_NE(c.left_out[0].reason.find(bad.reason), std::string::npos) << c.left_out[0].reason;
  // rfind from position 0 returning 0 means the report begins with this text.
  EXPECT_EQ(left_out_report(c).rfind("level 1 (Broken): ", 0), 0u) << left_out_report(c);
  ASSERT_EQ(c.levels.size(), 1u);
  EXPECT_EQ(c.levels[0].number, 2);
  EXPECT_EQ(c.levels[0].title, "Good");
}

INSTANTIATE_TEST_SUITE_P(Collection, LeftOutTest, ::testing::ValuesIn(LEFT_OUT),
                         [](const auto& info) { return std::string(info.param.name); });

// --- files that are no collection ---

struct TempFile {
  // The path is named after the running test, so each test's file is separate. The file is removed
  // before use and again afterwards.
  fs::path path = fs::temp_directory_path() /
                  ("brumlaki_collection_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  TempFile() { fs::remove_all(path); }
  ~TempFile() {
    // Errors are ignored here so that cleanup never throws from the destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  // Writes in binary mode, so NUL and other bytes reach the disk as given.
  void write(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
};

// Returns the CollectionError message, or "(no error)" if the read succeeds. Any other exception
// passes through.
std::string error_of(const std::string& path) {
  try {
    read_collection(path);
  } catch (const CollectionError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(BadFile, EachGetsAMessageNamingTheFile) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"empty", "", "the file is empty"},
      {"binary_junk", std::string("\x7f" "ELF\x02\x01\x01\0\0\0#@$.#", 15), "byte 0x7f on line 1 is not text"},
      {"nul_after_a_level", std::string("#@$.#\n\n#@\0$.#\n", 15), "byte 0x00 on line 3"},
      {"only_comments", "; nothing here\n\n", "no levels found"},
  };
  for (const Case& c : cases) {
    const TempFile file;
    file.write(c.bytes);
    const std::string message = error_of(file.path.string());
    // Every message must begin with the file's path followed by ": ".
    EXPECT_EQ(message.rfind(file.path.string() + ": ", 0), 0u) << c.name << ": " << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
  }
}

TEST(BadFile, AFolderAMissingFileAndAnOverLargeFile) {
  const TempFile file;
  fs::create_directory(file.path);
  EXPECT_NE(error_of(file.path.string()).find("is a folder"), std::string::npos);
  // After the directory is removed the path names nothing, so the read must fail as a missing
  // file.
  fs::remove(file.path);
  EXPECT_NE(error_of(file.path.string()).find("cannot be read: No such file"), std::string::npos);
  file.write("#@$.#\n");
  // The 6-byte file is grown to 50 MiB, which the message must report as "50 MB".
  fs::resize_file(file.path, 50ll << 20);  // sparse: costs no disk
  EXPECT_NE(error_of(file.path.string()).find("50 MB is too large"), std::string::npos);
}

TEST(BadFile, ADeviceWithoutSizeIsCutAtTheLimit) {
  // /dev/zero reports no size and never ends, so the read must stop at the limit and report the
  // file as too large instead of reading forever.
  EXPECT_NE(error_of("/dev/zero").find("too large"), std::string::npos);
}

TEST(BadFile, TitlesThatAreNotValidUtf8AreMadeSafeToDraw) {
  const Collection c = read_collection_text(
      "; Caf\xc3\xa9 \xe2\x82\xac \xff\xc3( \xed\xa0\x80 \xc2\x85\t[1m\n#####|#@$.#|#####\n", "c.txt");
  ASSERT_EQ(c.levels.size(), 1u);
  EXPECT_EQ(c.levels[0].title, "Caf\xc3\xa9 \xe2\x82\xac ?" "?( ??? ??[1m");
}

TEST(BadFile, TenThousandLevelsAreReadAndMoreThanTheLimitIsRefused) {
  std::string source;
  for (int k = 1; k <= 10000; ++k) source += "; Level " + std::to_string(k) + "\n#####|#@$.#|#####\n\n";
  const Collection c = read_collection_text(source, "c.txt");
  EXPECT_EQ(c.levels.size(), 10000u);
  EXPECT_EQ(c.levels.back().title, "Level 10000");

  std::string too_many;
  // Each "x" chunk, separated by a blank line, counts as a level even though it is faulty. One
  // more than COLLECTION_MAX_LEVELS must be refused as a whole.
  for (int k = 0; k <= COLLECTION_MAX_LEVELS; ++k) too_many += "x\n\n";
  try {
    read_collection_text(too_many, "c.txt");
    // Reached only if no exception was thrown, which fails the test.
    ADD_FAILURE() << "no error";
  } catch (const CollectionError& error) {
    EXPECT_NE(std::string(error.what()).find("at most 20000"), std::string::npos) << error.what();
  }
}

}  // namespace
