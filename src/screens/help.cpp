// The help panel: a shaded, framed box of texts that lets the play screen
// show through. It has no loop; the play loop redraws it while it is held.
#include "screens/help.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include "app/texts.h"
#include "core/game_state.h"
#include "screens/panels.h"

namespace {

// The panel's right edge and centre line follow the board's shift left of the window.
constexpr float PANEL_X1 = 300, PANEL_Y1 = 200, PANEL_X2 = 715, PANEL_Y2 = 516;
constexpr float CENTRE_X = 507;
constexpr float TITLE_Y = 215, LEVEL_COUNT_Y = 238;
constexpr float INTRO_X = 330, INTRO_1_Y = 265, INTRO_2_Y = 285;
constexpr float KEYS_X = 350, ACTIONS_X = 470, TABLE_Y = 320, TABLE_ROW_HEIGHT = 20;
constexpr int TABLE_ROWS = 6;
constexpr float CLOSING_Y = 455;
constexpr int PANEL_SHADE = 150;
constexpr float OUTER_FRAME = 4;

}  // namespace

void help_screen() {
  draw_framed_panel(PANEL_X1, PANEL_Y1, PANEL_X2, PANEL_Y2, PANEL_SHADE, OUTER_FRAME);

  const ALLEGRO_COLOR heading = al_map_rgb(120, 200, 200);
  const ALLEGRO_COLOR body = al_map_rgb(200, 200, 200);
  draw_text_line(game.font_26, heading, CENTRE_X, TITLE_Y, ALLEGRO_ALIGN_CENTRE, TEXT_HELP_TITLE);
  // level_count is one more than the levels in the file.
  draw_text_line_int(game.font_18, heading, CENTRE_X, LEVEL_COUNT_Y, ALLEGRO_ALIGN_CENTRE,
                     TEXT_HELP_LEVEL_COUNT, game.level_count - 1);
  draw_text_line(game.font_18, body, INTRO_X, INTRO_1_Y, ALLEGRO_ALIGN_LEFT, TEXT_HELP_INTRO_1);
  draw_text_line(game.font_18, body, INTRO_X, INTRO_2_Y, ALLEGRO_ALIGN_LEFT, TEXT_HELP_INTRO_2);
  for (int i = 0; i < TABLE_ROWS; ++i) {
    const float y = TABLE_Y + TABLE_ROW_HEIGHT * i;
    draw_text_line(game.font_18, body, KEYS_X, y, ALLEGRO_ALIGN_LEFT, TEXT_HELP_KEYS_FIRST + i);
    draw_text_line(game.font_18, body, ACTIONS_X, y, ALLEGRO_ALIGN_LEFT, TEXT_HELP_ACTIONS_FIRST + i);
  }
  draw_text_line(game.font_18, heading, CENTRE_X, CLOSING_Y, ALLEGRO_ALIGN_CENTRE, TEXT_HELP_CLOSING);
}
