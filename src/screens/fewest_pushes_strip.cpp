// The fewest-pushes strip under the level-complete panel.
#include "screens/fewest_pushes_strip.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include "app/texts.h"
#include "core/game_state.h"
#include "screens/panels.h"

namespace {

// As wide as the result panel (350..666) and clear of its 8-pixel frame,
// which reaches down to 420.
constexpr float STRIP_X1 = 350, STRIP_Y1 = 430, STRIP_X2 = 666, STRIP_Y2 = 462;
constexpr int STRIP_SHADE = 120;
constexpr float STRIP_FRAME = 8;
constexpr float STRIP_TEXT_X = 505, STRIP_TEXT_Y = 436;

}  // namespace

void draw_fewest_pushes_strip(int fewest, int pushes) {
  if (fewest <= 0) return;
  draw_framed_panel(STRIP_X1, STRIP_Y1, STRIP_X2, STRIP_Y2, STRIP_SHADE, STRIP_FRAME);
  // The panel's own colours: teal as its push line, gold as its heading.
  const bool matched = pushes <= fewest;
  const ALLEGRO_COLOR colour = matched ? al_map_rgb(200, 200, 111) : al_map_rgb(100, 180, 180);
  draw_text_line_int(game.font_18, colour, STRIP_TEXT_X, STRIP_TEXT_Y, ALLEGRO_ALIGN_CENTRE,
                     matched ? TEXT_COMPLETE_FEWEST_MATCHED : TEXT_COMPLETE_FEWEST, fewest);
}
