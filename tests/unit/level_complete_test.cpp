// The rules of the level-complete and results screens that need no window:
// the counter advance and the recorded result, the push-count wording, what
// Enter does, the way back to level 1, and the pulse of the panel frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/texts.h"
#include "core/game_state.h"
#include "screens/final_screen.h"
#include "screens/level_complete.h"

namespace {

// One row: the counters before the level's end, what advance_level_counters must leave, the
// level_moves entry that gets the push count, the page shown, and what each Enter key leads to.
struct AdvanceCase {
  const char* name;
  int chosen, current, unlocked, solved, level_count;
  int want_current, want_unlocked, want_solved;
  int want_entry;  // level_moves entry that receives the push count; -1 for none
  bool next_level_page, last_level_page;
  bool enter_leads_on, pad_enter_leads_on, enter_opens_results;
};

class LevelAdvance : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(LevelAdvance, CountersResultAndEnter) {
  const AdvanceCase& c = GetParam();
  game = GameState{};
  game.chosen_from_menu = c.chosen;
  game.current_level = c.current;
  game.unlocked_level = c.unlocked;
  game.solved_count = c.solved;
  game.level_count = c.level_count;
  // A default GameState per row plus a push count of 17 makes the one recorded entry easy to tell
  // from the zeroes around it.
  game.move_count = 17;

  // In every row the entry record_level_moves fills is the advanced current_level minus 1 (5 after
  // 5 to 6, 7 after a jump to 8), or none where that index is negative or falls outside
  // level_moves.
  advance_level_counters();
  record_level_moves();

  EXPECT_EQ(game.current_level, c.want_current);
  EXPECT_EQ(game.unlocked_level, c.want_unlocked);
  EXPECT_EQ(game.solved_count, c.want_solved);
  // A pick from the level menu lasts one level: the flag is cleared in every row.
  EXPECT_EQ(game.chosen_from_menu, 0);
  for (int k = 0; k < LEVEL_MOVES_SIZE; ++k)
    EXPECT_EQ(game.level_moves[k], k == c.want_entry ? 17 : 0) << "entry " << k;

  EXPECT_EQ(game.current_level < game.level_count, c.next_level_page);
  EXPECT_EQ(game.current_level == game.level_count, c.last_level_page);
  EXPECT_EQ(enter_starts_next_level(game.unlocked_level, game.level_count, true, false),
            c.enter_leads_on);
  EXPECT_EQ(enter_starts_next_level(game.unlocked_level, game.level_count, false, true),
            c.pad_enter_leads_on);
  EXPECT_EQ(enter_opens_results(game.unlocked_level, game.level_count, true),
            c.enter_opens_results);
  // Nothing happens without a key.
  EXPECT_FALSE(enter_starts_next_level(game.unlocked_level, game.level_count, false, false));
  EXPECT_FALSE(enter_opens_results(game.unlocked_level, game.level_count, false));
}

// Without a menu pick, current, unlocked and solved each rise by one (5, 5, 5 to 6, 6, 6). With
// one, current and unlocked become solved + 1 and solved stays (solved 7 gives 8, 8, 7; solved -4
// gives -3, -3, -4). Either Enter key leads on while the new unlocked level is below level_count.
// Enter opens the results once it reaches or passes it (31 of 31, 41 of 31).
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelAdvance,
    ::testing::Values(
        AdvanceCase{"InSequence", 0, 5, 5, 5, 31, 6, 6, 6, 5, true, false, true, true, false},
        AdvanceCase{"PickedOnLevelSelect", 1, 2, 8, 7, 31, 8, 8, 7, 7, true, false, true, true,
                    false},
        AdvanceCase{"LastLevel", 0, 30, 30, 29, 31, 31, 31, 30, 30, false, true, false, false, true},
        AdvanceCase{"OnlyLevelOfAOneLevelFile", 0, 1, 1, 1, 2, 2, 2, 2, 1, false, true, false,
                    false, true},
        AdvanceCase{"CurrentLevelBeyondTheLevelCount", 0, 40, 40, 3, 31, 41, 41, 4, -1, false,
                    false, false, false, true},
        // A damaged progress file: the result lands nowhere, the game goes on.
        AdvanceCase{"CountersFarPastTheTable", 1, 3, 5001, 5000, 100000, 5001, 5001, 5000, -1,
                    true, false, true, true, false},
        AdvanceCase{"NegativeCounterFromADamagedFile", 1, 1, 1, -4, 31, -3, -3, -4, -1, true,
                    false, true, true, false}),
    [](const ::testing::TestParamInfo<AdvanceCase>& info) { return info.param.name; });

TEST(LevelAdvance, LastLevelLeadsThroughTheResultsBackToLevelOne) {
  game = GameState{};
  game.level_count = 31;
  game.current_level = game.unlocked_level = 30;
  game.solved_count = 29;
  game.speed_level = 4;
  game.step_delay = 0.0f;
  game.sound_muted = 1;
  advance_level_counters();
  ASSERT_TRUE(enter_opens_results(game.unlocked_level, game.level_count, true));

  // hand_over_to_results zeroes current_level and solved_count. reset_counters_after_results then
  // restarts from level 1 with the step delay reset, leaving the speed setting and mute as they
  // were.
  hand_over_to_results();
  EXPECT_EQ(game.current_level, 0);
  EXPECT_EQ(game.solved_count, 0);
  reset_counters_after_results();

  EXPECT_EQ(game.current_level, 1);
  EXPECT_EQ(game.unlocked_level, 1);
  EXPECT_EQ(game.solved_count, 0);
  // An exact float compare: the reset must store the very value 0.002f.
  EXPECT_EQ(game.step_delay, 0.002f);
  EXPECT_EQ(game.speed_level, 4);  // the shown speed may now disagree with the rest
  EXPECT_EQ(game.sound_muted, 1);
  // Back on the panel, either Enter key starts level 1.
  EXPECT_TRUE(enter_starts_next_level(game.unlocked_level, game.level_count, false, true));
  EXPECT_FALSE(enter_opens_results(game.unlocked_level, game.level_count, true));
}

// The wording follows only the last decimal digit of the count's magnitude: 2, 3 or 4 picks the
// few-form, teens included (12, 13, 14), and negatives read like their magnitudes (-12 as 12).
// INT32_MIN and INT32_MAX end in 8 and 7 and take the plain form.
TEST(PushCountLine, ChosenByTheLastDecimalDigit) {
  for (int count : {2, 3, 4, 12, 22, 104, 13, 14, 1003, -2, -12})
    EXPECT_EQ(push_count_text_line(count), TEXT_COMPLETE_PUSHES_FEW) << count;
  for (int count : {0, 1, 5, 9, 10, 11, 15, 20, 1000, -1, -15, INT32_MIN, INT32_MAX})
    EXPECT_EQ(push_count_text_line(count), TEXT_COMPLETE_PUSHES) << count;
  EXPECT_EQ(TEXT_COMPLETE_PUSHES, 9);
  EXPECT_EQ(TEXT_COMPLETE_PUSHES_FEW, 10);
}

// From PULSE_START the value climbs by one each pass from 101 to 200 over the first hundred passes
// and falls back to 100 over the next hundred, while the ring steps once every ten passes.
TEST(Pulse, RisesAndFallsOverTwoHundredPasses) {
  Pulse pulse = PULSE_START;
  std::vector<int> values;
  for (int pass = 0; pass < 200; ++pass) {
    advance_pulse(pulse);
    values.push_back(pulse.value);
  }
  for (int k = 0; k < 100; ++k) EXPECT_EQ(values[k], 101 + k) << "pass " << k;
  for (int k = 100; k < 200; ++k) EXPECT_EQ(values[k], 299 - k) << "pass " << k;
  // 110, 120, ..., 200 on the way up, 190, ..., 100 on the way down.
  EXPECT_EQ(pulse.ring, 20);
  // The next period repeats the first.
  for (int pass = 0; pass < 200; ++pass) {
    advance_pulse(pulse);
    ASSERT_EQ(pulse.value, values[pass]) << "pass " << pass;
  }
  EXPECT_EQ(pulse.ring, 40);
}

// The ring runs from 0 to RING_MAX and back to 0; 101 ring values at ten passes each put the wraps
// at passes 1010 and 2020.
TEST(Pulse, RingGrowsEveryTenPassesAndWrapsFromHundredToZero) {
  Pulse pulse = PULSE_START;
  int previous = 0;
  int wraps = 0;
  for (int pass = 1; pass <= 2020; ++pass) {
    advance_pulse(pulse);
    ASSERT_GE(pulse.ring, 0);
    ASSERT_LE(pulse.ring, RING_MAX);
    if (pulse.ring != previous) {
      EXPECT_EQ(pass % 10, 0) << "the ring moved in pass " << pass;
      if (pulse.ring == 0) {
        EXPECT_EQ(previous, RING_MAX);
        ++wraps;
        // 101 steps of the ring, one every ten passes.
        EXPECT_EQ(pass, 1010 * wraps);
      } else {
        EXPECT_EQ(pulse.ring, previous + 1);
      }
    }
    previous = pulse.ring;
  }
  EXPECT_EQ(wraps, 2);
}

}  // namespace
