// The strip under the level-complete panel: the player's best result of the
// level (marked when this solve set it) and, where it is known, the fewest
// pushes that solve the level (marked when the player needed no more).
#pragma once

#include "persist/level_records.h"

// Draws the strip: the best-result line always, the fewest-pushes line below
// it when `fewest` (the proven fewest pushes of the level just solved) is
// above 0. `pushes` is this solve's count. Called once by the level-complete
// screen, before its screenshot.
void draw_result_strip(const RecordOutcome& record, int fewest, int pushes);
