// Playing a kept solution back through the move engine, one play pass at a
// time and without keys: each step is taken as its arrow key would take it,
// so the pushes are counted, sounded and animated as in play.
#pragma once

#include <cstddef>
#include <string>

struct SolutionReplay {
  std::string steps;      // the solution's letters from the level's start: P L G D
  std::size_t next = 0;   // the step to start next; steps.size() once all have started
  bool broken = false;    // a step did not fit the board (a damaged record): the replay stopped before it
};

// One pass: while the worker stands, starts the next step; then moves the
// step under way one pixel, as update_step does. False, with nothing moved,
// once the replay is over: every step taken and ended, or the next one does
// not fit the board (a wall, a box that cannot move, an unknown letter),
// which marks the replay broken. The caller ends each step after its last
// pass's flip (end_step), as the play loop does.
bool replay_pass(SolutionReplay& replay);
