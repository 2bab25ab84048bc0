// Opening the collection file named on the command line, and moving between
// its parts of 30 levels.
#pragma once

#include <string>

// Reads the collection at `path` and makes it the levels of this run, with
// no part reached yet; main then reads its progress and begins a part.
// Left-out levels are listed on stderr. A file that is no collection, or
// holds no playable level, ends the start-up as a missing file does, naming
// it. Call after init_game and load_progress: the designed progress is set
// aside here.
void open_collection(const std::string& path);

// Makes part `part` (0-based) the one in play at its furthest level, and
// names it in the window title.
void begin_part(int part);
// After the results of a part: the next part (after the last, the first)
// begins at level 1, as the designed game begins again after its results.
// The caller saves the progress, which marks the new part reached.
void begin_next_part();
// PageUp / PageDown on the level select: the part `step` away, when the
// player has reached it. True when the part changed.
bool change_part(int step);
