// The move engine: step start with key priority and push rules, the per-pass
// motion, the history record and the box landing.
#include "core/move_engine.h"

#include <allegro5/allegro_audio.h>

#include <string>

#include "core/game_state.h"
#include "core/redo.h"
#include "core/walk_path.h"

SoundLog sound_log;

namespace {

constexpr float SAMPLE_GAIN = 0.6f;
constexpr float SAMPLE_PAN = 0.0f;
constexpr float SAMPLE_SPEED = 1.0f;

bool inside_grid(int c, int r) { return c >= 0 && c < BOARD_COLS && r >= 0 && r < BOARD_ROWS; }

void play_sample(ALLEGRO_SAMPLE* sample) {
  if (sample)
    al_play_sample(sample, SAMPLE_GAIN, SAMPLE_PAN, SAMPLE_SPEED, ALLEGRO_PLAYMODE_ONCE, nullptr);
}

// The direction whose flag is up, or nullptr while idle.
const Direction* running_direction() {
  for (const Direction& d : DIRECTIONS)
    if (play.*d.flag) return &d;
  return nullptr;
}

// The next step of a click walk: a plain step along a shortest way to the
// goal. The way is found afresh at every step, so a walk that has arrived,
// or whose goal can no longer be reached without pushing, ends here.
void start_walk_step() {
  std::string letters;
  const Direction* d = nullptr;
  if (walk_path(worker_column(), worker_row(), play.walk_col, play.walk_row, &letters) && !letters.empty())
    d = direction_for_letter(letters[0]);
  if (!d) {
    play.walking = 0;
    return;
  }
  play.facing = d->facing;
  play.*d->flag = 1;
}

// Starts a step `taken` onto a cell that is not a wall: the push rules
// decide. False when a box is in the way and cannot move; the worker is
// left facing it, as a held key leaves him.
bool begin_step(const Direction& taken) {
  const int c = worker_column();
  const int r = worker_row();
  play.facing = taken.facing;
  for (const Direction& d : DIRECTIONS)
    if (&d != &taken) play.*d.flag = 0;

  const int tc = c + taken.dc, tr = r + taken.dr;
  if (!box_at(tc, tr)) {
    play.*taken.flag = 1;
    return true;
  }
  const int bc = tc + taken.dc, br = tr + taken.dr;
  if (box_at(bc, br) || terrain_at(bc, br) == TERRAIN_WALL) {
    play.*taken.flag = 0;
    play.pushing = 0;
    return false;
  }
  // The push counts at once; the box leaves the grid while it travels with the
  // worker and the play loop draws it one cell ahead of him.
  game.move_count += 1;
  set_object_at(tc, tr, OBJECT_NONE);
  play.pushing = 1;
  play.*taken.flag = 1;
  if (!game.sound_muted) {
    play_sample_s1();
    const int fc = bc + taken.dc, fr = br + taken.dr;
    if (terrain_at(fc, fr) == TERRAIN_WALL || box_at(fc, fr)) play_sample_s2();
  }
  return true;
}

bool walkable_towards(const Direction& d) {
  return terrain_at(worker_column() + d.dc, worker_row() + d.dr) <= TERRAIN_TARGET;
}

void start_step() {
  const ALLEGRO_KEYBOARD_STATE* keys = &game.keyboard_state;
  // Opposite keys together cancel out rather than let one side win.
  if (al_key_down(keys, ALLEGRO_KEY_LEFT) && al_key_down(keys, ALLEGRO_KEY_RIGHT)) return;
  if (al_key_down(keys, ALLEGRO_KEY_UP) && al_key_down(keys, ALLEGRO_KEY_DOWN)) return;

  // Only walkability decides which key wins; a box that turns out to be stuck
  // does not hand the step to another held key.
  const Direction* taken = nullptr;
  for (const Direction& d : DIRECTIONS)
    if (al_key_down(keys, d.key) && walkable_towards(d)) taken = &d;
  if (!taken) {
    if (play.walking) start_walk_step();
    return;
  }
  begin_step(*taken);
}

// A step of the player's own, by key or click walk, leaves the way undo came
// back along: nothing taken back can be put back after it.
void record_step(const Direction& d) {
  drop_redo();
  play.step_history += d.letter;
  play.push_history += play.pushing ? d.letter : PLAIN_STEP_MARK;
}

}  // namespace

const Direction* direction_for_letter(char letter) {
  for (const Direction& d : DIRECTIONS)
    if (d.letter == letter) return &d;
  return nullptr;
}

int terrain_at(int c, int r) { return inside_grid(c, r) ? game.terrain[c][r] : TERRAIN_WALL; }

bool box_at(int c, int r) { return inside_grid(c, r) && game.objects[c][r] == OBJECT_BOX; }

void set_object_at(int c, int r, int code) {
  if (inside_grid(c, r)) game.objects[c][r] = code;
}

bool arrow_key_held() {
  for (const Direction& d : DIRECTIONS)
    if (al_key_down(&game.keyboard_state, d.key)) return true;
  return false;
}

int worker_column() { return (game.player_x - BOARD_ORIGIN_X) / TILE; }
int worker_row() { return (game.player_y - BOARD_ORIGIN_Y) / TILE; }

void play_sample_s1() {
  sound_log.s1_requests += 1;
  play_sample(game.sample_s1);
}

void play_sample_s2() {
  sound_log.s2_requests += 1;
  play_sample(game.sample_s2);
}

bool start_step_towards(const Direction& d) {
  if (play.step_frame != 0 || !walkable_towards(d)) return false;
  return begin_step(d);
}

void advance_step() {
  if (play.step_frame == 1)
    if (const Direction* d = running_direction()) record_step(*d);

  const Direction* d = running_direction();
  if (!d) return;
  play.step_frame += 1;
  game.player_x += d->dc;
  game.player_y += d->dr;

  if (play.step_frame == STEP_PASSES && play.pushing) {
    const int c = worker_column(), r = worker_row();
    set_object_at(c, r, OBJECT_NONE);
    set_object_at(c + d->dc, r + d->dr, OBJECT_BOX);
  }
}

void update_step() {
  // A held arrow key takes the worker back from a click walk.
  if (arrow_key_held()) play.walking = 0;
  if (play.step_frame == 0) start_step();
  advance_step();
}

void end_step() {
  play.step_frame = 0;
  for (const Direction& d : DIRECTIONS) play.*d.flag = 0;
  play.pushing = 0;
}
