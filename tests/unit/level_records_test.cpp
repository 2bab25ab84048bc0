// The best results kept across runs: when a solve beats the kept record, the
// file's text and what a damaged one gives, the level key a record is kept
// under, and keeping a solve in the file of this run's paths.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board_fixture.h"
#include "core/aid_state.h"
#include "core/game_paths.h"
#include "core/level_key.h"
#include "persist/atomic_file.h"
#include "persist/level_records.h"

namespace {

namespace fs = std::filesystem;
using namespace board_fixture;

const std::string HEADER = std::string(LEVEL_RECORDS_HEADER) + "\n";

TEST(LevelRecordImproves, FewerPushesFirstThenFewerSteps) {
  const LevelRecord kept{10, "PPPPPPPPPP"};
  const struct {
    const char* name;
    LevelRecord candidate;
    bool improves;
  } cases[] = {
      {"fewer pushes, more steps", {9, std::string(30, 'P')}, true},
      {"as many pushes, fewer steps", {10, "PPPP"}, true},
      {"as many pushes and steps", {10, "LLLLLLLLLL"}, false},
      {"as many pushes, more steps", {10, std::string(11, 'P')}, false},
      {"more pushes, fewer steps", {11, "P"}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(record_improves(c.candidate, kept), c.improves) << c.name;
  EXPECT_TRUE(record_improves({500, "P"}, std::nullopt)) << "anything beats no record";
}

struct ParseCase {
  const char* name;
  std::string text;
  LevelRecords expected;
};

class LevelRecordsText : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LevelRecordsText, ReadsWhatTheGameWritesAndNothingElse) {
  const ParseCase& c = GetParam();
  const LevelRecords parsed = parse_level_records(c.text);
  EXPECT_EQ(parsed, c.expected);
  // Whatever was read is written back as text that reads the same.
  EXPECT_EQ(parse_level_records(level_records_text(parsed)), parsed);
}

const std::string LINE_A = "00000000000000a1 6 9 PPLGDDPPP\n";
const LevelRecord RECORD_A{6, "PPLGDDPPP"};

INSTANTIATE_TEST_SUITE_P(
    Files, LevelRecordsText,
    ::testing::Values(
        ParseCase{"written_by_the_game", HEADER + LINE_A + "ffffffffffffffff 12 3 LLD\n",
                  {{0xa1, RECORD_A}, {0xffffffffffffffffull, {12, "LLD"}}}},
        ParseCase{"no_last_line_end", HEADER + "00000000000000a1 6 9 PPLGDDPPP", {{0xa1, RECORD_A}}},
        ParseCase{"empty", "", {}},
        ParseCase{"no_header", LINE_A, {}},
        ParseCase{"another_version", "brumlaki records 2\n" + LINE_A, {}},
        ParseCase{"damaged_lines_skipped_good_kept",
                  HEADER + "00000000000000A1 6 9 PPLGDDPPP\n"  // capitals are no key the game writes
                      + "00000000000000a 6 9 PPLGDDPPP\n"     // 15 digits
                      + "00000000000000b2 6 8 PPLGDDPPP\n"    // count does not match the steps
                      + "00000000000000b3 0 1 P\n"            // no pushes: no solve
                      + "00000000000000b4 -6 1 P\n" + "00000000000000b5 06 1 P\n"
                      + "00000000000000b6 6 3 PXL\n"  // not a step letter
                      + "00000000000000b7 6 3 PPL extra\n" + "00000000000000b8 6 3\n"
                      + "00000000000000b9 99999999999 1 P\n" + LINE_A,
                  {{0xa1, RECORD_A}}},
        ParseCase{"two_lines_for_a_level_keep_the_better",
                  HEADER + "00000000000000a1 7 2 PP\n" + LINE_A + "00000000000000a1 6 12 PPLGDDPPPPPP\n",
                  {{0xa1, RECORD_A}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelRecordsText, OverlongSolutionsAreNoRecord) {
  const std::string longest(LEVEL_RECORD_MAX_STEPS, 'D');
  const std::string text = HEADER + "0000000000000001 5 " + std::to_string(longest.size()) + " " + longest + "\n" +
                           "0000000000000002 5 " + std::to_string(longest.size() + 1) + " " + longest + "D\n";
  const LevelRecords parsed = parse_level_records(text);
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(parsed.begin()->first, 1u);
}

// --- the level key ---------------------------------------------------------

using LevelKeyTest = BoardTest;

TEST_F(LevelKeyTest, OneKeyPerLevelWhateverItsLookOrFile) {
  const Board level = {"#######", "#@$ . #", "#  $. #", "#######"};
  set_board(level);
  const std::uint64_t key = loaded_level_key();
  set_board(level, 3, 2);
  EXPECT_NE(loaded_level_key(), key) << "the same rooms elsewhere on the board are another level";

  const struct {
    const char* name;
    Board board;
    bool same;
  } cases[] = {
      {"the same level loaded again", level, true},
      {"a box elsewhere", {"#######", "#@ $. #", "#  $. #", "#######"}, false},
      {"the worker elsewhere", {"#######", "# $@. #", "#  $. #", "#######"}, false},
      {"a target elsewhere", {"#######", "#@$ .##", "#  $ .#", "#######"}, false},
      {"a wall more", {"#######", "#@$ . #", "#  $.##", "#######"}, false},
  };
  for (const auto& c : cases) {
    set_board(c.board);
    EXPECT_EQ(loaded_level_key() == key, c.same) << c.name;
  }

  // Floor that looks different plays the same; the key follows the play.
  set_board(level);
  game.terrain[2][2] = TERRAIN_PLAIN_1;
  game.terrain[3][1] = TERRAIN_PLAIN_0;
  EXPECT_EQ(loaded_level_key(), key);
  // The aids keep the loaded level's area: its key is the loaded one.
  set_board(level);
  reset_play_state();
  EXPECT_EQ(level_key(aids.area), key);
}

// --- keeping a solve in this run's file -------------------------------------

// Runs in a scratch working folder whose media/ is where this run's paths
// put the records, as the game does with media/ in the working directory.
class KeepRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("brumlaki-records-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "media");
    home_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(folder_);
  }
  std::string file_text() {
    std::ifstream in(game_paths().level_records, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void write_file(const std::string& text) { std::ofstream(game_paths().level_records, std::ios::binary) << text; }

  fs::path folder_, home_;
};

TEST_F(KeepRecordTest, ARecordOnlyEverImprovesAndEachLevelKeepsItsOwn) {
  const std::uint64_t designed = 0x1111, collection = 0x2222;
  const struct {
    const char* name;
    std::uint64_t key;
    LevelRecord solve;
    bool improved;
    LevelRecord best;
  } steps[] = {
      {"first solve", designed, {8, "PPPPLLLL"}, true, {8, "PPPPLLLL"}},
      {"more pushes", designed, {9, "PP"}, false, {8, "PPPPLLLL"}},
      {"as many, more steps", designed, {8, "PPPPLLLLGD"}, false, {8, "PPPPLLLL"}},
      {"as many, fewer steps", designed, {8, "PPPPLL"}, true, {8, "PPPPLL"}},
      {"another level's first", collection, {30, "DDDD"}, true, {30, "DDDD"}},
      {"fewer pushes", designed, {7, "GGGGGGGGGGGG"}, true, {7, "GGGGGGGGGGGG"}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    const std::string before = file_text();
    const RecordOutcome outcome = keep_level_record(s.key, s.solve);
    EXPECT_EQ(outcome.improved, s.improved);
    EXPECT_EQ(outcome.best, s.best);
    EXPECT_EQ(find_level_record(s.key), s.best);
    if (!s.improved) EXPECT_EQ(file_text(), before) << "a solve that set nothing writes nothing";
  }
  EXPECT_EQ(load_level_records_from(game_paths().level_records),
            (LevelRecords{{designed, {7, "GGGGGGGGGGGG"}}, {collection, {30, "DDDD"}}}));
  EXPECT_FALSE(fs::exists(game_paths().level_records + ".tmp"));
}

TEST_F(KeepRecordTest, ADamagedFileGivesWayAndItsGoodLinesStay) {
  write_file(HEADER + "garbage\n\x01\x02\xff\n0000000000003333 4 4 PPPP\n");
  EXPECT_EQ(keep_level_record(0x4444, {5, "LLLLL"}).improved, true);
  EXPECT_EQ(load_level_records_from(game_paths().level_records),
            (LevelRecords{{0x3333, {4, "PPPP"}}, {0x4444, {5, "LLLLL"}}}));

  // A file that is no records file at all reads as none, and is replaced.
  write_file(std::string(1000, '\0'));
  EXPECT_EQ(keep_level_record(0x4444, {6, "L"}).improved, true);
  EXPECT_EQ(file_text(), HEADER + "0000000000004444 6 1 L\n");

  // Another run kept a better record since this one read the file: it stands.
  write_file(HEADER + "0000000000004444 2 2 GG\n");
  const RecordOutcome outcome = keep_level_record(0x4444, {3, "G"});
  EXPECT_FALSE(outcome.improved);
  EXPECT_EQ(outcome.best, (LevelRecord{2, "GG"}));
}

TEST_F(KeepRecordTest, AFailedWriteLeavesTheOldFileAndStillTellsTheSolve) {
  write_file(HEADER + "0000000000005555 9 1 P\n");
  const std::string before = file_text();
  inject_store_fault(StoreFault::rename);
  const RecordOutcome outcome = keep_level_record(0x5555, {4, "PPPP"});
  inject_store_fault(StoreFault::none);
  EXPECT_TRUE(outcome.improved);
  EXPECT_EQ(file_text(), before);
  EXPECT_FALSE(fs::exists(game_paths().level_records + ".tmp"));
}

}  // namespace
