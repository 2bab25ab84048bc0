// What happens when a level is solved.
#pragma once

// Advances the level counters after a solved level, records its push count
// and loads the level to play next. Called by the play loop in the pass that
// finds the level solved, right after the progress is saved.
void level_complete_screen();

// The counter advance alone: in sequence the next level is unlocked; a level
// replayed from level select leads back to the frontier.
void advance_level_counters();
