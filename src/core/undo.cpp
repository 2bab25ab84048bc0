// Undo: one recorded step taken back from the two play histories.
#include "core/undo.h"

#include "core/game_state.h"
#include "core/move_engine.h"
#include "core/play_state.h"
#include "core/redo.h"

void undo_step() {
  if (play.step_history.empty()) return;
  const Direction* d = direction_for_letter(play.step_history.back());
  const int c = worker_column();
  const int r = worker_row();
  play.step_history.pop_back();
  // Both histories grow together in the step's second pass; a letter the
  // engine never writes moves nothing but is still used up.
  const char push_mark = play.push_history.empty() ? PLAIN_STEP_MARK : play.push_history.back();
  if (!play.push_history.empty()) play.push_history.pop_back();
  if (!d) return;
  remember_for_redo(d->letter, push_mark);

  game.player_x -= d->dc * TILE;
  game.player_y -= d->dr * TILE;
  if (direction_for_letter(push_mark)) {
    game.move_count += 1;
    set_object_at(c + d->dc, r + d->dr, OBJECT_NONE);
    set_object_at(c, r, OBJECT_BOX);
    if (!game.sound_muted) play_sample_s1();
  }
}
