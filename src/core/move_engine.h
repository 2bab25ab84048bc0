// The move engine: starting, animating and recording the worker's steps and
// pushes, one play-loop pass at a time, and the two push sounds.
#pragma once

#include <allegro5/allegro.h>

#include "core/play_state.h"

// One walking direction: its key, its letter in the histories, the worker pose
// it shows, its cell offset and the play flag that is 1 while a step runs.
struct Direction {
  int key;
  char letter;
  int facing;
  int dc;
  int dr;
  // Pointer to the member of `play` that says a step this way is running:
  // `play.*d.flag` reads or sets moving_right etc. for any direction d.
  int PlayState::*flag;
};

// Keys are examined in this order and the last qualifying one is taken, so
// down beats up, left and right; up beats left and right; left beats right.
inline constexpr Direction DIRECTIONS[] = {
    {ALLEGRO_KEY_RIGHT, 'P', FACING_RIGHT, 1, 0, &PlayState::moving_right},
    {ALLEGRO_KEY_LEFT, 'L', FACING_LEFT, -1, 0, &PlayState::moving_left},
    {ALLEGRO_KEY_UP, 'G', FACING_UP, 0, -1, &PlayState::moving_up},
    {ALLEGRO_KEY_DOWN, 'D', FACING_DOWN, 0, 1, &PlayState::moving_down},
};

// push_history's mark for a step that pushed nothing.
constexpr char PLAIN_STEP_MARK = '-';

// The direction written as `letter` in the histories, or nullptr.
const Direction* direction_for_letter(char letter);

// Grid reads that treat every cell outside the 21 x 15 grid as a wall without
// a box, so a level whose outer ring is not wall can never be read past.
int terrain_at(int c, int r);
bool box_at(int c, int r);
// Sets the object code of (c, r); cells outside the grid are left alone.
void set_object_at(int c, int r, int code);

// True when any arrow key is down in game.keyboard_state.
bool arrow_key_held();

// The cell the worker stands on; exact only while no step is in progress.
int worker_column();
int worker_row();

// How often each push sound was asked for, played or not; tests read it.
struct SoundLog {
  int s1_requests;
  int s2_requests;
};
extern SoundLog sound_log;

// Play the push / knock sample once; silent when the sample was not loaded
// (no sound device, or a unit test).
void play_sample_s1();
void play_sample_s2();

// One pass of the step in progress, reading the keys in game.keyboard_state:
// starts a step when idle, records it in its second pass, moves the worker one
// pixel and lands a pushed box in pass STEP_PASSES. With no arrow key held, a
// click walk under way (play.walking) starts the next step of its way; any
// held arrow key ends the walk.
void update_step();
// Starts a step towards `d` without keys, as that arrow key held alone would
// start it: pushes counted and sounded alike. Replaying a kept solution
// calls it while the worker stands. False when no step starts: a wall that
// way (nothing changes), or a box that cannot move (the worker turns to it,
// as a key turns him), or a step already under way.
bool start_step_towards(const Direction& d);
// The part of update_step after the start: records the step in its second
// pass, moves the worker one pixel and lands a pushed box. Starts no step.
void advance_step();
// Ends the step; the play loop calls it after the flip of the step's last pass.
void end_step();
