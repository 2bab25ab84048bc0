// Redo: the memory of taken-back steps and one of them put back.
#include "core/redo.h"

#include "core/game_state.h"
#include "core/move_engine.h"
#include "core/play_state.h"

void remember_for_redo(char step_letter, char push_mark) {
  play.redo.step_letters += step_letter;
  play.redo.push_marks += push_mark;
}

void drop_redo() {
  play.redo.step_letters.clear();
  play.redo.push_marks.clear();
}

bool redo_step() {
  if (play.redo.step_letters.empty() || play.redo.push_marks.size() != play.redo.step_letters.size()) {
    drop_redo();
    return false;
  }
  const char letter = play.redo.step_letters.back();
  const char mark = play.redo.push_marks.back();
  const Direction* d = direction_for_letter(letter);
  const bool push = direction_for_letter(mark) != nullptr;
  const int c = worker_column(), r = worker_row();
  const int tc = c + (d ? d->dc : 0), tr = r + (d ? d->dr : 0);
  const int bc = tc + (d ? d->dc : 0), br = tr + (d ? d->dr : 0);
  // The same rules as a step by key: only a memory out of step with the
  // board could break them, and then none of it can be trusted.
  const bool fits = d && terrain_at(tc, tr) <= TERRAIN_TARGET &&
                    (push ? box_at(tc, tr) && !box_at(bc, br) && terrain_at(bc, br) <= TERRAIN_TARGET
                          : !box_at(tc, tr));
  if (!fits) {
    drop_redo();
    return false;
  }
  play.redo.step_letters.pop_back();
  play.redo.push_marks.pop_back();

  game.player_x += d->dc * TILE;
  game.player_y += d->dr * TILE;
  if (push) {
    game.move_count += 1;
    set_object_at(tc, tr, OBJECT_NONE);
    set_object_at(bc, br, OBJECT_BOX);
    if (!game.sound_muted) play_sample_s1();
  }
  play.step_history += letter;
  play.push_history += push ? letter : PLAIN_STEP_MARK;
  return true;
}
