// Play-screen rules that need no window: hotspots, speed and sound keys, the solved test.
#include <gtest/gtest.h>

#include <climits>

#include "core/game_state.h"
#include "screens/play_loop.h"
#include "screens/pointer.h"

namespace {

// Each row gives a point and the code hotspot_at must return there, 0 meaning none; rows one pixel
// apart, such as 741 and 740 at y 6, pin each edge and where areas overlap.
TEST(Hotspots, EdgesAndOverlaps) {
  const struct {
    int x, y, code;
  } cases[] = {
      {741, 6, 101},  {740, 6, 0},    {790, 24, 0},   {789, 25, 0},   {789, 24, 101},
      {899, 24, 102}, {923, 6, 103},  {977, 24, 103}, {978, 10, 0},   {501, 251, 1},
      {539, 274, 1},  {500, 260, 0},  {540, 260, 0},  {520, 275, 0},  {944, 394, 50},
      {906, 371, 50}, {700, 438, 99}, {636, 460, 99}, {635, 450, 0},  {700, 461, 0},
      {520, 300, 61}, {520, 285, 11}, {650, 300, 14}, {644, 300, 61}, {400, 291, 61},
      {400, 290, 0},  {400, 318, 0},  {400, 321, 62}, {644, 406, 64}, {645, 406, 0},
      {400, 407, 0},
  };
  // The coordinates go into the failure message, so a failing row names itself.
  for (const auto& c : cases) EXPECT_EQ(hotspot_at(c.x, c.y), c.code) << c.x << "," << c.y;
}

TEST(Hotspots, ClickNeedsThePrimaryButtonAlone) {
  // Resets the shared global state so values left by earlier tests cannot decide the result.
  game = GameState{};
  game.hover_code = HOTSPOT_RESTART;
  game.mouse_buttons = 1;
  EXPECT_TRUE(clicked(HOTSPOT_RESTART));
  EXPECT_FALSE(clicked(HOTSPOT_HELP));
  // Mask 3 adds a second button to the primary one: the hover still matches, yet the click is
  // refused.
  game.mouse_buttons = 3;
  EXPECT_FALSE(clicked(HOTSPOT_RESTART));
}

TEST(SpeedKey, CyclesThroughFourSpeedsWithTheirDelays) {
  game = GameState{};
  const struct {
    int before;
    int after;
    float delay;
  } cases[] = {{1, 2, 0.002f}, {2, 3, 0.001f}, {3, 4, 0.0f}, {4, 1, 0.003f}, {9, 1, 0.003f}};
  for (const auto& c : cases) {
    game.speed_level = c.before;
    // A delay no speed uses, so each row shows that change_speed wrote the delay itself.
    game.step_delay = 0.5f;
    change_speed();
    EXPECT_EQ(game.speed_level, c.after) << c.before;
    EXPECT_EQ(game.step_delay, c.delay) << c.before;
  }
  // A speed that names no delay leaves the delay alone.
  EXPECT_EQ(step_delay_for_speed(-2, 0.25f), 0.25f);
}

TEST(SoundKey, TogglesAndTurnsAnyMutedValueOn) {
  game = GameState{};
  const struct {
    int before, after;
  } cases[] = {{0, 1}, {1, 0}, {5, 0}, {-3, 0}, {INT_MAX, 0}, {INT_MIN, 0}};
  for (const auto& c : cases) {
    game.sound_muted = c.before;
    toggle_sound();
    EXPECT_EQ(game.sound_muted, c.after) << c.before;
  }
}

TEST(SolvedLevel, EveryTargetCarriesABoxAndThereIsAtLeastOne) {
  game = GameState{};
  const struct {
    int targets, boxes_on_targets;
    bool solved;
  } cases[] = {{3, 3, true}, {1, 1, true}, {3, 2, false}, {1, 0, false}, {0, 0, false}};
  for (const auto& c : cases) {
    game.target_count = c.targets;
    game.boxes_on_targets = c.boxes_on_targets;
    EXPECT_EQ(level_solved(), c.solved) << c.boxes_on_targets << " of " << c.targets;
  }
}

}  // namespace
