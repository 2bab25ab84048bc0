// The level generator: the shipped levels are only reproducible if the same
// rooms always give the same levels, and the room marks must steer it
// without leaking into the titles the game shows.
#include <gtest/gtest.h>

#include <sstream>

#include "level_commands.h"
#include "level_generator.h"
#include "levels_test_support.h"
#include "reverse_search.h"

namespace {

using levels_test::TempPath;

// Small enough to generate quickly in the sanitized build, roomy enough for
// the scrambles to differ from the solved position.
constexpr const char* ROOM_SHAPE =
    "########\n"
    "#  #   #\n"
    "# $ $  #\n"
    "#  ..# #\n"
    "## @   #\n"
    " #######\n";

struct MarkedRoom {
  const char* name;
  const char* mark;
};

const MarkedRoom MARKED_ROOMS[] = {
    {"climbs_on_pushes", ""},
    {"climbs_on_states", " [deep]"},
    {"farthest_from_solved", " [farthest]"},
};

class GeneratedRoom : public ::testing::TestWithParam<MarkedRoom> {};

TEST_P(GeneratedRoom, SameLevelEveryTimeSolvableAndTitledWithoutTheMark) {
  TempPath rooms("rooms.txt");
  rooms.write(std::string("; Level 1: Nook") + GetParam().mark + "\n" + ROOM_SHAPE);
  TempPath first("first.txt");
  TempPath second("second.txt");
  std::ostringstream out, err;
  ASSERT_EQ(generate_levels(rooms.path, first.path, out, err), EXIT_OK) << err.str();
  ASSERT_EQ(generate_levels(rooms.path, second.path, out, err), EXIT_OK) << err.str();
  const std::string made = first.read();
  EXPECT_EQ(made, second.read());
  EXPECT_NE(made.find("; Level 1: Nook\n"), std::string::npos) << made;
  EXPECT_EQ(made.find('['), std::string::npos) << made;

  const std::vector<LevelText> levels = parse_levels(made, first.path);
  ASSERT_EQ(levels.size(), 1u);
  const Solution solution = solve(puzzle_from_grid(place_level(levels[0], first.path)));
  ASSERT_TRUE(solution.solved);
  EXPECT_GT(solution.pushes, 2);  // the boxes really were pulled away
}

INSTANTIATE_TEST_SUITE_P(Levels, GeneratedRoom, ::testing::ValuesIn(MARKED_ROOMS),
                         [](const ::testing::TestParamInfo<MarkedRoom>& info) { return info.param.name; });

TEST(GeneratedRoomAsDrawn, KeepsTheDrawnBoxesAndWorker) {
  TempPath rooms("rooms.txt");
  rooms.write(std::string("; Level 1: Nook [as drawn]\n") + ROOM_SHAPE);
  TempPath made("made.txt");
  std::ostringstream out, err;
  ASSERT_EQ(generate_levels(rooms.path, made.path, out, err), EXIT_OK) << err.str();
  const std::vector<LevelText> levels = parse_levels(made.read(), made.path);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].title, "Level 1: Nook");
  EXPECT_EQ(format_levels(levels), format_levels(parse_levels(std::string("; Level 1: Nook\n") + ROOM_SHAPE, "drawn")));
}

// The reverse search's depth is the exact optimum: small rooms whose hardest
// start is known by hand, and the solver agreeing on the start it picks.
TEST(ReverseSearch, FindsTheHardestStartOfARoom) {
  const struct {
    const char* name;
    const char* room;
    int pushes;
  } cases[] = {
      // The box can start no further than one cell in from the wall: the
      // worker needs the end cell to push from.
      {"corridor", "#######\n#@ $ .#\n#######\n", 3},
      // From the far corner: up, then right along the top row.
      {"square", "#####\n#  .#\n# $ #\n#@  #\n#####\n", 2},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    const Puzzle room = levels_test::puzzle_of(tc.room);
    const FarthestPosition farthest = farthest_position(room, 1'000'000);
    ASSERT_TRUE(farthest.found);
    EXPECT_FALSE(farthest.gave_up);
    EXPECT_EQ(farthest.pushes, tc.pushes);
    Puzzle start = room;
    start.boxes = farthest.boxes;
    start.worker = farthest.worker;
    const Solution solution = solve(start);
    ASSERT_TRUE(solution.solved);
    EXPECT_EQ(solution.pushes, tc.pushes);
  }
}

TEST(GeneratedRoomFarthest, RecordsHowTheLevelWasMade) {
  TempPath rooms("rooms.txt");
  rooms.write(std::string("; Level 1: Nook [farthest]\n") + ROOM_SHAPE);
  TempPath made("made.txt");
  std::ostringstream out, err;
  ASSERT_EQ(generate_levels(rooms.path, made.path, out, err), EXIT_OK) << err.str();
  EXPECT_NE(made.read().find("; made: the farthest of "), std::string::npos) << made.read();
}

}  // namespace
