// The kept solution's steps handed to the move engine one by one.
#include "core/solution_replay.h"

#include "core/move_engine.h"
#include "core/play_state.h"

bool replay_pass(SolutionReplay& replay) {
  if (replay.broken) return false;
  if (play.step_frame == 0) {
    if (replay.next >= replay.steps.size()) return false;
    const Direction* d = direction_for_letter(replay.steps[replay.next]);
    if (d == nullptr || !start_step_towards(*d)) {
      replay.broken = true;
      return false;
    }
    replay.next += 1;
  }
  advance_step();
  return true;
}
