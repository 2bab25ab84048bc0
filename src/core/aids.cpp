// The play aids' record and its reset after every level load.
#include "core/aids.h"

#include <algorithm>

#include "core/deadlock.h"
#include "core/hint.h"

AidState aids;

void reset_aids() {
  hint_cancel();
  prepare_dead_squares();
  for (auto& column : aids.stuck) std::fill(std::begin(column), std::end(column), 0);
  aids.hint_requested = 0;
  aids.hint_since = 0;
  aids.hint_steps = 0;
}
