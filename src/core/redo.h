// Redo: puts back, one at a time, the steps that undo took back.
#pragma once

// Puts the newest taken-back step back at once, as undo takes one back: the
// worker moves a cell and, when the step was a push, the box in front of him
// moves with him and the push counts again. Returns false, changing nothing
// on the board, when nothing can be redone; a step that no longer fits the
// board (a wall or a blocked box in the way) empties the memory instead.
// The caller checks that the worker is idle and Shift+Backspace is held.
bool redo_step();

// Keeps a step that undo_step has just taken back, so it can be redone.
void remember_for_redo(char step_letter, char push_mark);

// Forgets everything that could be redone: a new step, a restart and every
// level load make the taken-back steps a way the board no longer leads to.
void drop_redo();
