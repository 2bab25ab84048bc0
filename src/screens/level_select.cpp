// The level-select screen: cells, heading, return button, preview with the
// hovered level's best result, the three ways out, and P to watch that
// best solution.
#include "screens/level_select.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <optional>
#include <string>
#include <utility>

#include "app/collection_start.h"
#include "app/fades.h"
#include "app/present.h"
#include "app/screen_step.h"
#include "app/texts.h"
#include "app/window_events.h"
#include "core/board.h"
#include "core/collection_run.h"
#include "core/game_state.h"
#include "core/level_file.h"
#include "core/level_key.h"
#include "persist/level_records.h"
#include "screens/pointer.h"
#include "screens/watch_solution.h"

namespace {

// Cell n sits in row (n - 1) / 10 and column (n - 1) % 10 of the grid.
constexpr int CELLS_PER_ROW = 10;
constexpr float CELL_GRID_X = 500, CELL_GRID_Y = 250;
constexpr float CELL_STEP_X = 45, CELL_STEP_Y = 30;
constexpr float CELL_NUMBER_DX = 20, CELL_NUMBER_DY = 6;
// The highlight is drawn one pixel outside the 40 x 27 cell, and one more to the right.
constexpr float CELL_HIGHLIGHT_X1 = -1, CELL_HIGHLIGHT_Y1 = -1;
constexpr float CELL_HIGHLIGHT_X2 = 41, CELL_HIGHLIGHT_Y2 = 27;

constexpr float HEADING_X = 700, HEADING_Y = 220;
constexpr float RETURN_LABEL_X = 700, RETURN_LABEL_Y = 442;
constexpr float RETURN_X1 = 635, RETURN_Y1 = 438, RETURN_X2 = 765, RETURN_Y2 = 463;
constexpr float RETURN_FRAME_THICKNESS = 2, HIGHLIGHT_THICKNESS = 1;

// The preview box shows the whole 1050 x 750 board at 400 x 300. The bitmap
// holds only the 1020 x 710 the window shows, so only that part is drawn,
// at the same scale; the strip beyond it stays background black.
constexpr float PREVIEW_X = 90, PREVIEW_Y = 200;
constexpr float PREVIEW_W = 400, PREVIEW_H = 300;
constexpr float BOARD_W = TILE * BOARD_COLS, BOARD_H = TILE * BOARD_ROWS;

// The hovered level's best result, centred under the preview box.
constexpr float BEST_LINE_X = PREVIEW_X + PREVIEW_W / 2, BEST_LINE_Y = PREVIEW_Y + PREVIEW_H + 8;

// A collection's part and the keys that change it, under the return button.
constexpr float PART_LABEL_X = 700, PART_LABEL_Y = 480;

constexpr double PASS_REST = 0.001;

ALLEGRO_COLOR light_grey() { return al_map_rgb(180, 180, 180); }
ALLEGRO_COLOR dark_grey() { return al_map_rgb(60, 60, 60); }

float cell_origin_x(int n) { return CELL_GRID_X + CELL_STEP_X * ((n - 1) % CELLS_PER_ROW); }
float cell_origin_y(int n) { return CELL_GRID_Y + CELL_STEP_Y * ((n - 1) / CELLS_PER_ROW); }

// Draws the grids into preview_bitmap, where the screen scales them from.
void render_preview() {
  al_set_target_bitmap(game.preview_bitmap);
  draw_board();
  target_frame();
}

void draw_cell(int n) {
  const float x = cell_origin_x(n), y = cell_origin_y(n);
  draw_sheet_region(REGION_LEVEL_CELL, x, y);
  switch (level_cell_state(n, game.unlocked_level, game.level_count)) {
    case CELL_SOLVED: draw_sheet_region(REGION_CELL_SOLVED, x, y); break;
    case CELL_FRONTIER: draw_sheet_region(REGION_CELL_FRONTIER, x, y); break;
    case CELL_LOCKED: draw_sheet_region(REGION_CELL_LOCKED, x, y); break;
    case CELL_ABSENT: break;
  }
  // Numbers of levels in the file are lit; the others stay dark.
  const std::string number = " " + std::to_string(n) + " ";
  al_draw_text(game.font_18, dark_grey(), x + CELL_NUMBER_DX, y + CELL_NUMBER_DY,
               ALLEGRO_ALIGN_CENTRE, number.c_str());
  if (n < game.level_count)
    al_draw_text(game.font_18, light_grey(), x + CELL_NUMBER_DX, y + CELL_NUMBER_DY,
                 ALLEGRO_ALIGN_CENTRE, number.c_str());
}

void draw_part_label() {
  const int parts = part_count(static_cast<int>(collection_run.collection.levels.size()));
  if (parts < 2) return;
  const std::string label = "Part " + std::to_string(collection_run.part + 1) + " of " +
                            std::to_string(parts) + "  (PageUp / PageDown)";
  al_draw_text(game.font_16, light_grey(), PART_LABEL_X, PART_LABEL_Y, ALLEGRO_ALIGN_CENTRE, label.c_str());
}

// PageUp and PageDown move to a part reached before; the preview follows.
// True when the part changed, and with it the level behind every cell.
bool take_part_keys() {
  bool changed = false;
  for (const auto& [key, step] : {std::pair{ALLEGRO_KEY_PGUP, -1}, std::pair{ALLEGRO_KEY_PGDN, 1}}) {
    if (!al_key_down(&game.keyboard_state, key)) continue;
    if (change_part(step)) {
      load_level();
      render_preview();
      changed = true;
    }
    wait_for_key_release(key);
  }
  return changed;
}

// The best result kept for the level of the hovered cell. Looked up when
// the pointer comes to another cell, right after that level's load, not in
// every pass: the lookup hashes the level and copies its steps.
struct HoveredRecord {
  int cell = HOTSPOT_NONE;  // the cell it was looked up for; HOTSPOT_NONE when none yet
  std::optional<LevelRecord> record;
};

void draw_best_line(const LevelRecord& record) {
  al_draw_text(game.font_16, light_grey(), BEST_LINE_X, BEST_LINE_Y, ALLEGRO_ALIGN_CENTRE,
               best_result_line(record).c_str());
}

void draw_screen() {
  al_clear_to_color(al_map_rgb(0, 0, 0));
  for (int n = 1; n <= LEVEL_CELL_COUNT; ++n) draw_cell(n);
  draw_text_line(game.font_18, light_grey(), HEADING_X, HEADING_Y, ALLEGRO_ALIGN_CENTRE,
                 TEXT_SELECT_HEADING);
  draw_text_line(game.font_18, light_grey(), RETURN_LABEL_X, RETURN_LABEL_Y, ALLEGRO_ALIGN_CENTRE,
                 TEXT_SELECT_RETURN);
  al_draw_rectangle(RETURN_X1, RETURN_Y1, RETURN_X2, RETURN_Y2, dark_grey(),
                    RETURN_FRAME_THICKNESS);
  if (collection_run.open) draw_part_label();
}

void draw_preview() {
  const float source_w = al_get_bitmap_width(game.preview_bitmap);
  const float source_h = al_get_bitmap_height(game.preview_bitmap);
  al_draw_scaled_bitmap(game.preview_bitmap, 0, 0, source_w, source_h, PREVIEW_X, PREVIEW_Y,
                        source_w * PREVIEW_W / BOARD_W, source_h * PREVIEW_H / BOARD_H, 0);
}

}  // namespace

LevelCellState level_cell_state(int n, int unlocked_level, int level_count) {
  if (n < unlocked_level) return CELL_SOLVED;
  if (n == unlocked_level) return CELL_FRONTIER;
  return n < level_count ? CELL_LOCKED : CELL_ABSENT;
}

std::string best_result_line(const LevelRecord& record) {
  return TEXT_BEST_LEAD + best_result_counts(record.pushes, static_cast<int>(record.steps.size())) +
         TEXT_BEST_WATCH_KEY;
}

int level_select_hover(int hover_code, int unlocked_level) {
  if (hover_code >= 1 && hover_code <= unlocked_level) return hover_code;
  if (hover_code == HOTSPOT_RETURN) return hover_code;
  if (hover_code <= HOTSPOT_RETURN - 1) return HOTSPOT_NONE;
  return hover_code;
}

void level_select_screen() {
  // Whatever was played starts over from its stored layout.
  load_level();
  render_preview();
  HoveredRecord hovered;

  while (true) {
    // Escape as the menu or the last pass left it: the play loop, testing the
    // same record at the end of its pass, then ends the game.
    if (al_key_down(&game.keyboard_state, ALLEGRO_KEY_ESCAPE)) return;
    // The close button likewise ends the game, through the play loop.
    if (close_requested()) return;
    al_get_keyboard_state(&game.keyboard_state);
    update_pointer();
    if (collection_run.open && take_part_keys()) hovered = HoveredRecord{};

    target_frame();
    draw_screen();
    game.hover_code = level_select_hover(game.hover_code, game.unlocked_level);
    const int h = game.hover_code;
    const bool on_cell = h >= 1 && h <= LEVEL_CELL_COUNT;
    if (on_cell) {
      const float x = cell_origin_x(h), y = cell_origin_y(h);
      al_draw_rectangle(x + CELL_HIGHLIGHT_X1, y + CELL_HIGHLIGHT_Y1, x + CELL_HIGHLIGHT_X2,
                        y + CELL_HIGHLIGHT_Y2, light_grey(), HIGHLIGHT_THICKNESS);
      // Previewing a level is loading it into play.
      game.current_level = h;
      load_level();
      render_preview();
      if (hovered.cell != h)
        hovered = {h, h < game.level_count ? find_level_record(loaded_level_key()) : std::nullopt};
    } else if (h == HOTSPOT_RETURN) {
      al_draw_rectangle(RETURN_X1, RETURN_Y1, RETURN_X2, RETURN_Y2, light_grey(),
                        HIGHLIGHT_THICKNESS);
    }
    draw_preview();
    const LevelRecord* best = on_cell && hovered.record ? &*hovered.record : nullptr;
    if (best) draw_best_line(*best);
    flip_display();
    al_rest(PASS_REST);
    // A pointer at rest shows the same picture again: wait for the player.
    finish_pass(false);

    if (best && al_key_down(&game.keyboard_state, ALLEGRO_KEY_P)) {
      // Level h is in the grids, as for a pick; the watch leaves it so again.
      watch_solution(*best);
      render_preview();
      continue;
    }

    if (on_cell && game.mouse_buttons == PRIMARY_BUTTON) {
      // Level h is in the grids already, loaded for its preview in this pass.
      game.current_level = h;
      game.chosen_from_menu = 1;
      return;
    }
    if (h == HOTSPOT_RETURN && game.mouse_buttons == PRIMARY_BUTTON) {
      game.current_level = game.unlocked_level;
      load_level();
      fade_in_level();
      return;
    }
  }
}
