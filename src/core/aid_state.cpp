// The play aids' record and its reset after every level load.
#include "core/aid_state.h"

#include <algorithm>

#include "core/deadlock.h"
#include "core/hint.h"

AidState aids;

void reset_aids() {
  hint_cancel();
  prepare_dead_squares();
  for (auto& column : aids.stuck) std::fill(std::begin(column), std::end(column), 0);
}
