// The play screen draws only the cells around a walking worker when nothing
// else changed: its frame must stay, pixel for pixel, what drawing the whole
// picture in every pass gives, through steps, pushes, marks, undo and redo,
// HUD changes and other screens drawing into the frame.
#include <gtest/gtest.h>

#include <allegro5/allegro_font.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <vector>

#include "allegro_env.h"
#include "app/present.h"
#include "app/texts.h"
#include "board_fixture.h"
#include "core/aid_state.h"
#include "core/board.h"
#include "core/deadlock.h"
#include "core/redo.h"
#include "core/undo.h"
#include "screens/play_loop.h"
#include "screens/play_redraw.h"
#include "screens/pointer.h"

namespace {

using namespace board_fixture;

// A sheet of coloured noise, so a sprite drawn a pixel off or left over from
// an earlier pass shows. Terrain tiles are opaque as on the real sheet; the
// rest has transparent holes, so whatever lies under the worker and the boxes matters.
ALLEGRO_BITMAP* noise_sheet() {
  ALLEGRO_BITMAP* sheet = al_create_bitmap(SHEET_MIN_WIDTH, SHEET_MIN_HEIGHT);
  ALLEGRO_LOCKED_REGION* lr = al_lock_bitmap(sheet, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_WRITEONLY);
  std::uint32_t seed = 12345;
  for (int y = 0; y < SHEET_MIN_HEIGHT; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(lr->data) + y * lr->pitch);
    for (int x = 0; x < SHEET_MIN_WIDTH; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const bool terrain = (y < TILE && x < 4 * TILE) || (y < 2 * TILE && x < TILE);
      const bool hole = !terrain && (seed >> 30) == 0;
      row[x] = hole ? 0u : (0xFF000000u | (seed >> 8));
    }
  }
  al_unlock_bitmap(sheet);
  return sheet;
}

// The first pixel where the two frames differ, or "" when none does.
std::string first_difference(ALLEGRO_BITMAP* a, ALLEGRO_BITMAP* b) {
  ALLEGRO_LOCKED_REGION* la = al_lock_bitmap(a, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
  ALLEGRO_LOCKED_REGION* lb = al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
  std::string where;
  for (int y = 0; y < WINDOW_HEIGHT && where.empty(); ++y) {
    const auto* ra = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(la->data) + y * la->pitch);
    const auto* rb = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(lb->data) + y * lb->pitch);
    if (std::memcmp(ra, rb, WINDOW_WIDTH * 4) == 0) continue;
    for (int x = 0; x < WINDOW_WIDTH; ++x)
      if (ra[x] != rb[x]) {
        std::ostringstream out;
        out << "(" << x << ", " << y << ")";
        where = out.str();
        break;
      }
  }
  al_unlock_bitmap(a);
  al_unlock_bitmap(b);
  return where;
}

class PlayRedrawTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    start_allegro_headless();
    ASSERT_TRUE(al_init_font_addon());
    font_ = al_create_builtin_font();
    ASSERT_NE(font_, nullptr);
    game.font_18 = game.font_22 = font_;
    game.sprite_sheet = noise_sheet();
    game.text_lines[TEXT_HUD_LEVEL] = "Level %d";
    game.text_lines[TEXT_HUD_SPEED] = "Speed %d";
    game.current_level = 3;
    game.speed_level = 1;
    partial_ = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
    whole_ = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
    for (ALLEGRO_BITMAP* b : {partial_, whole_}) {
      al_set_target_bitmap(b);
      al_clear_to_color(al_map_rgb(0, 0, 0));
    }
    forget_play_picture();
  }
  void TearDown() override {
    forget_play_picture();
    al_set_target_bitmap(nullptr);
    al_destroy_bitmap(partial_);
    al_destroy_bitmap(whole_);
    al_destroy_bitmap(game.sprite_sheet);
    al_destroy_font(font_);
    BoardTest::TearDown();
  }

  void start(const Board& board, int left, int top) {
    set_board(board, left, top);
    game.target_count = 0;
    for (auto& column : game.terrain)
      for (int t : column) game.target_count += t == TERRAIN_TARGET;
    reset_play_state();
  }

  // One pass as the play screen makes it: the step, then the picture drawn
  // into the frame that keeps its content and, for comparison, drawn whole
  // into a frame that gets every pass in full; then the pass's flip.
  void pass() {
    run_pass();
    if (play.step_frame == 0) refresh_stuck_marks();
    partial_passes_ += play_redraw_area().whole ? 0 : 1;
    al_set_target_bitmap(partial_);
    draw_sound_icon(draw_play_picture());
    forget_play_picture();
    al_set_target_bitmap(whole_);
    draw_sound_icon(draw_play_picture());
    ++frame_state.flips;
    ++passes_;
    if (differed_) return;  // one report is enough: later passes inherit the fault
    const std::string where = first_difference(partial_, whole_);
    differed_ = !where.empty();
    EXPECT_EQ(where, "") << "pass " << passes_ << ": the frames differ first at " << where;
  }

  // A step (or a push) with `key`, pass by pass until the worker stands.
  void step(int key) {
    hold_keys({key});
    pass();
    release_keys();
    while (play.step_frame != 0) pass();
  }

  // Another screen draws into the frame and flips it, as the help panel does.
  void another_screen_draws() {
    al_set_target_bitmap(partial_);
    al_draw_filled_rectangle(100, 100, 900, 600, al_map_rgb(30, 200, 90));
    al_set_target_bitmap(whole_);
    al_draw_filled_rectangle(100, 100, 900, 600, al_map_rgb(30, 200, 90));
    frame_state.flips += 3;
  }

  ALLEGRO_FONT* font_ = nullptr;
  ALLEGRO_BITMAP* partial_ = nullptr;
  ALLEGRO_BITMAP* whole_ = nullptr;
  int passes_ = 0, partial_passes_ = 0;
  bool differed_ = false;
};

TEST_F(PlayRedrawTest, WalkingPushingAndChangesAroundLeaveTheFrameAsAWholeRedraw) {
  // Near the top-left corner, so the cells around the worker run under the
  // HUD strip and off the window's edge.
  start({"#########",
         "#@  $  .#",
         "#  $    #",
         "# .     #",
         "#########"}, 0, 0);
  pass();
  step(ALLEGRO_KEY_RIGHT);
  step(ALLEGRO_KEY_RIGHT);
  step(ALLEGRO_KEY_RIGHT);  // pushes the box: the counter and the grid change as it lands
  step(ALLEGRO_KEY_DOWN);
  game.hover_code = HOTSPOT_HELP;  // the pointer reaches the toolbar mid-walk
  step(ALLEGRO_KEY_LEFT);
  game.hover_code = 0;
  game.speed_level = 2;
  step(ALLEGRO_KEY_DOWN);  // pushes the second box down: the worker's neighbour is walled
  game.sound_muted = 1;
  step(ALLEGRO_KEY_RIGHT);
  another_screen_draws();
  step(ALLEGRO_KEY_RIGHT);
  undo_step();  // the worker jumps back a cell
  pass();
  undo_step();
  pass();
  ASSERT_TRUE(redo_step());  // and forward again, a crate with him if he pushed
  pass();
  ASSERT_TRUE(redo_step());
  pass();
  undo_step();
  pass();
  step(ALLEGRO_KEY_UP);
  step(ALLEGRO_KEY_RIGHT);
  EXPECT_GT(partial_passes_, passes_ / 2) << "most passes of a walk draw only the worker's cells";
}

TEST_F(PlayRedrawTest, UnderTheSoundIconWhichIsDrawnAfterThePicture) {
  // Row 1 from column 11 on: the cells around the worker take in the icon's
  // corner of the HUD strip, which the pass draws last, within its area.
  start({"########",
         "#@     #",
         "#  $  .#",
         "########"}, 10, 0);
  pass();
  step(ALLEGRO_KEY_RIGHT);
  step(ALLEGRO_KEY_RIGHT);
  game.sound_muted = 1;
  step(ALLEGRO_KEY_RIGHT);
  step(ALLEGRO_KEY_RIGHT);
  step(ALLEGRO_KEY_LEFT);
  game.sound_muted = 0;
  step(ALLEGRO_KEY_LEFT);
  step(ALLEGRO_KEY_LEFT);
  EXPECT_GT(partial_passes_, passes_ / 2);
}

TEST_F(PlayRedrawTest, ARedoThatSolvesShowsTheSolvedBoardWithoutTheWorker) {
  start({"#######",
         "# @$. #",
         "#######"}, 6, 5);
  pass();
  step(ALLEGRO_KEY_RIGHT);  // the crate lands on its target: solved
  const bool solved_by_push = level_solved();
  undo_step();
  pass();
  ASSERT_FALSE(level_solved());
  ASSERT_TRUE(redo_step());
  pass();
  EXPECT_TRUE(solved_by_push);
  EXPECT_TRUE(level_solved()) << "the pass after the redo finds the level solved";
}

TEST_F(PlayRedrawTest, AtTheFootOfTheWindowWithACrateMarkedStuck) {
  // At the foot of the window, where the hint's line would be drawn.
  start({"#######",
         "#@$   #",
         "#    .#",
         "#######"}, 3, 11);
  pass();
  step(ALLEGRO_KEY_RIGHT);
  step(ALLEGRO_KEY_RIGHT);
  step(ALLEGRO_KEY_RIGHT);  // the crate lands in the top corner, off the target
  EXPECT_EQ(aids.stuck[3 + 5][11 + 1], 1);
  step(ALLEGRO_KEY_DOWN);
  step(ALLEGRO_KEY_LEFT);
}

}  // namespace
