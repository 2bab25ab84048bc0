// The play loop's state record and its reset after every level load.
#include "core/play_state.h"

#include "core/aid_state.h"
#include "core/game_state.h"
#include "core/redo.h"

PlayState play;

void reset_play_state() {
  play.step_frame = 0;
  play.moving_right = play.moving_left = play.moving_up = play.moving_down = 0;
  play.pushing = 0;
  play.facing = FACING_STANDING;
  play.step_history.clear();
  play.push_history.clear();
  drop_redo();
  game.move_count = 0;
  play.walking = 0;
  reset_aids();
}
