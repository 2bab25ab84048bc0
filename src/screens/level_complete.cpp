// The solved-level flow: counters, the run's results, the next level.
#include "screens/level_complete.h"

#include "core/game_state.h"
#include "core/level_file.h"

void advance_level_counters() {
  if (game.chosen_from_menu == 0) {
    game.solved_count += 1;
    game.current_level += 1;
    game.unlocked_level = game.current_level;
  } else {
    game.current_level = game.unlocked_level = game.solved_count + 1;
  }
  game.chosen_from_menu = 0;
}

void level_complete_screen() {
  advance_level_counters();
  // A damaged progress file or an oversized level file could point past the
  // results table; such a result is simply not recorded.
  const int entry = game.current_level - 1;
  if (entry >= 0 && entry < LEVEL_MOVES_SIZE) game.level_moves[entry] = game.move_count;

  // After the last level the game starts over from level 1.
  if (game.unlocked_level >= game.level_count) {
    game.unlocked_level = game.current_level = 1;
    game.solved_count = 0;
    game.step_delay = 0.002f;
  }
  load_level();
}
