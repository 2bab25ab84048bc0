// Undo: takes back the worker's last step, and the box it pushed, if any.
#pragma once

// Moves the worker back one cell against the last recorded step and, when that
// step was a push, pulls the box back beside him; taking back a push counts as
// a push. The step is kept for redo_step. The caller checks that the worker
// is idle and BACKSPACE is held. Does nothing when no step is recorded.
void undo_step();
