// Watching a level's kept best solution played back on the full play
// screen, from the level-select screen.
#pragma once

#include <allegro5/allegro.h>

#include "persist/level_records.h"

// Seconds the solved picture stays after the last step; a key cuts it short.
constexpr double WATCH_SOLVED_HOLD_SECONDS = 1.5;

// Plays `record`'s steps back on level game.current_level from its start,
// each step animated as a key step is at the current speed, the push sounds
// as in play, under a banner on the board's bottom row. Any key or a click
// stops it, and a step the board does not allow ends it quietly; after the
// last step the solved picture stays WATCH_SOLVED_HOLD_SECONDS. Nothing is
// saved or counted: the level is loaded afresh with the play state reset,
// ready for the preview. The key or button that stopped it has been let go
// and the samples hold its release; a close request ends it at once and is
// left for the caller. The level-select screen calls it on P.
void watch_solution(const LevelRecord& record);

// True when a key that stops the watch went down between the keyboard
// samples `before` and `now`: any key but the modifiers alone, F11 and keys
// pressed with Alt, which the window takes for itself (fullscreen).
bool watch_stop_key(const ALLEGRO_KEYBOARD_STATE& before, const ALLEGRO_KEYBOARD_STATE& now);
