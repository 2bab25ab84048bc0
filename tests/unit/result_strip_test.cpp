// The strip under the result panel after a solve: the player's best result,
// marked when this solve set it, and the fewest pushes possible, read from
// the shipped solution file only for the board it was proven on and marked
// when the player needed no more.
#include <gtest/gtest.h>

#include <allegro5/allegro_font.h>

#include <string>

#include "allegro_env.h"
#include "app/texts.h"
#include "board_fixture.h"
#include "core/aid_state.h"
#include "core/certificate.h"
#include "core/game_paths.h"
#include "core/level_file.h"
#include "core/proven_solution.h"
#include "core/solver.h"
#include "screens/result_strip.h"

namespace {

using namespace board_fixture;

using FewestPushesTest = BoardTest;

void load_shipped(int level) {
  clear_all();
  game.current_level = level;
  load_level_from(level_file_path().c_str());
  reset_play_state();
}

TEST_F(FewestPushesTest, ShippedLevelsTellTheSolversOptimum) {
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    load_shipped(level);
    const Certificate line = read_certificate(data_file(SOLUTION_FILE_NAME).c_str(), level);
    ASSERT_EQ(line.level, level) << "the shipped file has the level";
    const Solution optimum = solve(aids.area);
    ASSERT_TRUE(optimum.solved);
    EXPECT_EQ(proven_fewest_pushes(level), optimum.pushes);
    EXPECT_EQ(proven_fewest_pushes(level), line.pushes);
  }
}

TEST_F(FewestPushesTest, UnknownWhereTheFileHasNoLineForTheBoardInPlay) {
  // Another board under a shipped level's number: a collection's level 1.
  set_board({"######", "#@$ .#", "######"});
  reset_play_state();
  EXPECT_EQ(proven_fewest_pushes(1), 0);
  // Level numbers the file has no line for.
  load_shipped(1);
  EXPECT_EQ(proven_fewest_pushes(0), 0);
  EXPECT_EQ(proven_fewest_pushes(LEVEL_MOVES_SIZE + 1), 0);
}

class ResultStripTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    start_allegro_headless();
    ASSERT_TRUE(al_init_font_addon());
    font_ = al_create_builtin_font();
    game.font_18 = font_;
    game.text_lines[TEXT_COMPLETE_FEWEST] = "Fewest pushes possible: %d";
    game.text_lines[TEXT_COMPLETE_FEWEST_MATCHED] = "Matched the fewest possible: %d!";
    frame_ = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
    al_set_target_bitmap(frame_);
  }
  void TearDown() override {
    al_set_target_bitmap(nullptr);
    al_destroy_bitmap(frame_);
    al_destroy_font(font_);
    BoardTest::TearDown();
  }

  int count(Rgb colour, int y1, int y2) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = 0; x < WINDOW_WIDTH; ++x) n += pixel_at(frame_, x, y) == colour;
    return n;
  }

  ALLEGRO_FONT* font_ = nullptr;
  ALLEGRO_BITMAP* frame_ = nullptr;
};

const Rgb GRASS{0, 128, 0}, GOLD{200, 200, 111}, TEAL{100, 180, 180};
// The strip's two lines of text.
constexpr int BEST_Y1 = 434, BEST_Y2 = 456, FEWEST_Y1 = 456, FEWEST_Y2 = 480;

TEST_F(ResultStripTest, MarksANewBestAndAMatchedOptimumEachOnItsOwnLine) {
  const struct {
    const char* name;
    bool improved;
    int fewest, pushes;
    bool best_gold, fewest_line, fewest_gold;
  } cases[] = {
      {"first solve of a collection level, optimum unknown", true, 0, 7, true, false, false},
      {"record kept, optimum unknown", false, 0, 7, false, false, false},
      {"new best that matched the optimum", true, 6, 6, true, true, true},
      {"new best above the optimum", true, 6, 8, true, true, false},
      {"no new best, above the optimum", false, 6, 16, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    al_clear_to_color(al_map_rgb(0, 128, 0));
    draw_result_strip({{6, "PPPPPPPP"}, c.improved}, c.fewest, c.pushes);
    EXPECT_EQ(count(GOLD, BEST_Y1, BEST_Y2) > 0, c.best_gold);
    EXPECT_EQ(count(TEAL, BEST_Y1, BEST_Y2) > 0, !c.best_gold);
    EXPECT_EQ(count(GOLD, FEWEST_Y1, FEWEST_Y2) > 0, c.fewest_gold);
    EXPECT_EQ(count(TEAL, FEWEST_Y1, FEWEST_Y2) > 0, c.fewest_line && !c.fewest_gold);
    // The strip lies below the result panel and its frame, and ends below its lines.
    for (int x = 340; x < 680; ++x) EXPECT_EQ(pixel_at(frame_, x, 421), GRASS) << x;
    const int strip_end = c.fewest_line ? 484 : 462;
    EXPECT_FALSE(pixel_at(frame_, 505, strip_end - 2) == GRASS);
    EXPECT_EQ(pixel_at(frame_, 505, strip_end + 6), GRASS) << "below the frame";
  }
}

}  // namespace
