// The play loop's own state: the step in progress, the undo histories, what
// can be redone and the exit request. Owned by main; lives from the first pass to the end.
#pragma once

#include <string>

constexpr int STEP_PASSES = 50;  // a step moves the worker one pixel per pass, one cell in all

// Worker facings, which are also the sprite columns of the worker poses.
constexpr int FACING_STANDING = 0;
constexpr int FACING_RIGHT = 1;
constexpr int FACING_LEFT = 2;
constexpr int FACING_UP = 3;
constexpr int FACING_DOWN = 4;

// The steps Backspace took back and Shift+Backspace can put back, newest
// last. Only a taken-back step enters it and a new step or level load empties
// it, so it never holds more than the histories held: bounded as they are.
struct RedoMemory {
  std::string step_letters;  // one direction letter per step taken back: P L G D
  std::string push_marks;    // its push_history char: '-' plain, else the push's letter
};

struct PlayState {
  int step_frame;    // passes done of the step in progress, 0..50; 0 = idle
  int moving_right;  // 1 while a step to the right is in progress
  int moving_left;   // 1 while a step to the left is in progress
  int moving_up;     // 1 while a step up is in progress
  int moving_down;   // 1 while a step down is in progress
  int pushing;       // 1 while the step in progress pushes a box
  int facing;        // worker sprite column, FACING_*; 0 whenever idle on screen
  std::string step_history;  // one letter per step since the level was loaded: P L G D
  std::string push_history;  // one char per step: '-' plain, else the push's letter
  RedoMemory redo;           // steps taken back that can be put back; same length strings
  int exit_requested;        // 1 once the player asked to leave (menu exit)
  int walking;    // 1 while a click walk leads the worker to (walk_col, walk_row)
  int walk_col;   // goal column of the click walk; 0..20, meaningful while walking
  int walk_row;   // goal row of the click walk; 0..14, meaningful while walking
};

// The play loop's state, created by main before the first pass.
extern PlayState play;

// Ends any step and any click walk, empties both histories and what could be
// redone, sets the push counter to 0 and sets the play aids up for the level
// in the grids.
// Follows every load of a level during play.
void reset_play_state();
