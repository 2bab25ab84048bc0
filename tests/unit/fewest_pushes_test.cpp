// The fewest pushes possible after a solve: read from the shipped solution
// file only for the board it was proven on, and the strip under the result
// panel that tells them and marks a solve that matched them.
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
#include "screens/fewest_pushes_strip.h"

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

class FewestPushesStripTest : public BoardTest {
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
    al_clear_to_color(al_map_rgb(0, 128, 0));
  }
  void TearDown() override {
    al_set_target_bitmap(nullptr);
    al_destroy_bitmap(frame_);
    al_destroy_font(font_);
    BoardTest::TearDown();
  }

  int count(Rgb colour) {
    int n = 0;
    for (int y = 0; y < WINDOW_HEIGHT; ++y)
      for (int x = 0; x < WINDOW_WIDTH; ++x) n += pixel_at(frame_, x, y) == colour;
    return n;
  }

  ALLEGRO_FONT* font_ = nullptr;
  ALLEGRO_BITMAP* frame_ = nullptr;
};

const Rgb GRASS{0, 128, 0}, GOLD{200, 200, 111}, TEAL{100, 180, 180};

TEST_F(FewestPushesStripTest, MarkedOnlyWhenThePlayerNeededNoMore) {
  const struct {
    int fewest, pushes;
    bool strip, matched;
  } cases[] = {{0, 7, false, false}, {6, 6, true, true}, {6, 8, true, false}, {6, 16, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fewest << " fewest, " << c.pushes << " pushes");
    al_clear_to_color(al_map_rgb(0, 128, 0));
    draw_fewest_pushes_strip(c.fewest, c.pushes);
    EXPECT_EQ(count(GRASS) < WINDOW_WIDTH * WINDOW_HEIGHT, c.strip);
    EXPECT_EQ(count(GOLD) > 0, c.matched);
    EXPECT_EQ(count(TEAL) > 0, c.strip && !c.matched);
    // The strip lies below the result panel and its frame.
    for (int x = 340; x < 680; ++x) EXPECT_EQ(pixel_at(frame_, x, 421), GRASS) << x;
  }
}

}  // namespace
