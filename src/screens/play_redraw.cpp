// What the last play pass drew, and the part of the frame the next pass must
// draw again. Everything the play picture shows apart from the worker and the
// box in flight is kept here; any change to it means a whole redraw.
#include "screens/play_redraw.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "app/debug_switches.h"
#include "app/present.h"
#include "core/aid_state.h"
#include "core/game_state.h"

namespace {

// The play picture apart from the worker and the box he pushes.
struct Scene {
  int level;         // game.current_level
  int move_count;    // the HUD's counter
  int speed_level;   // the HUD's speed
  int sound_muted;   // the sound icon's shade
  int hover_code;    // the toolbar's highlight
  int target_count;  // with the boxes, whether the worker is drawn at all
  int hint_status;   // a hint's frame, arrow or line
  const ALLEGRO_BITMAP* sheet;
  int terrain[BOARD_COLS][BOARD_ROWS];
  int objects[BOARD_COLS][BOARD_ROWS];
  int stuck[BOARD_COLS][BOARD_ROWS];  // the red marks
};

struct PlayPicture {
  bool valid = false;  // the frame held this picture when it was flipped
  unsigned flips = 0;  // frame_state.flips when it was drawn; the pass's own flip adds one
  int worker_x = 0, worker_y = 0;
  Scene scene{};
};

PlayPicture last;

Scene current_scene() {
  Scene s{};
  s.level = game.current_level;
  s.move_count = game.move_count;
  s.speed_level = game.speed_level;
  s.sound_muted = game.sound_muted;
  s.hover_code = game.hover_code;
  s.target_count = game.target_count;
  s.hint_status = aids.hint_status;
  s.sheet = game.sprite_sheet;
  std::memcpy(s.terrain, game.terrain, sizeof s.terrain);
  std::memcpy(s.objects, game.objects, sizeof s.objects);
  std::memcpy(s.stuck, aids.stuck, sizeof s.stuck);
  return s;
}

bool same_scene(const Scene& a, const Scene& b) {
  return std::tie(a.level, a.move_count, a.speed_level, a.sound_muted, a.hover_code, a.target_count,
                  a.hint_status, a.sheet) == std::tie(b.level, b.move_count, b.speed_level, b.sound_muted,
                                                      b.hover_code, b.target_count, b.hint_status, b.sheet) &&
         std::memcmp(a.terrain, b.terrain, sizeof a.terrain) == 0 &&
         std::memcmp(a.objects, b.objects, sizeof a.objects) == 0 &&
         std::memcmp(a.stuck, b.stuck, sizeof a.stuck) == 0;
}

}  // namespace

RedrawArea play_redraw_area() {
  const RedrawArea whole{true, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT};
  // A hint searches and shows over several passes with its own line and
  // marks; those passes simply draw everything.
  if (!last.valid || switch_whole_frame() || frame_state.flips != last.flips + 1 ||
      aids.hint_status != HINT_NONE || !same_scene(last.scene, current_scene()))
    return whole;
  // The worker and a box he pushes lie within the cells around him, where
  // he stood last pass and where he stands now.
  const int left = std::max(0, std::min(last.worker_x, game.player_x) - TILE);
  const int top = std::max(0, std::min(last.worker_y, game.player_y) - TILE);
  const int right = std::min(WINDOW_WIDTH, std::max(last.worker_x, game.player_x) + 2 * TILE);
  const int bottom = std::min(WINDOW_HEIGHT, std::max(last.worker_y, game.player_y) + 2 * TILE);
  if (right <= left || bottom <= top) return whole;
  return {false, left, top, right - left, bottom - top};
}

void remember_play_picture() {
  last.valid = true;
  last.flips = frame_state.flips;
  last.worker_x = game.player_x;
  last.worker_y = game.player_y;
  last.scene = current_scene();
}

void forget_play_picture() { last.valid = false; }
