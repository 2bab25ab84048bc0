// The final results screen after the last level.
#pragma once

// Stage 1 covers the board tile by tile, one tile per flip.
constexpr int RESULTS_COVER_TILES = 315;
// Stage 2 grows the picture over this many flips.
constexpr int RESULTS_GROW_FRAMES = 110;
// Rest before every flip of stages 1 and 2.
constexpr double RESULTS_REST = 0.003;
// The table lists the levels 1..30 whatever the level file holds.
constexpr int RESULTS_TABLE_ROWS = 30;

// Covers the board, grows the results picture, draws the captions and the
// table of this run's push counts, flips once more and resets the counters
// for a new game. Reads no input and returns after its last flip. Called by
// the level-complete screen when Enter is pressed after the last level.
void final_screen();

// The counters a finished game leaves: level 1 unlocked and current, the
// rest of speed level 2. speed_level is left as it was.
void reset_counters_after_results();
