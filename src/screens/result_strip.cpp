// The best-result and fewest-pushes strip under the level-complete panel.
#include "screens/result_strip.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <string>

#include "app/texts.h"
#include "core/game_state.h"
#include "screens/panels.h"

namespace {

// As wide as the result panel (350..666) and clear of its 8-pixel frame,
// which reaches down to 420; one line of 22 pixels per fact told.
constexpr float STRIP_X1 = 350, STRIP_Y1 = 430, STRIP_X2 = 666;
constexpr float STRIP_LINE_HEIGHT = 22, STRIP_PADDING = 10;
constexpr int STRIP_SHADE = 120;
constexpr float STRIP_FRAME = 8;
constexpr float STRIP_TEXT_X = 505, STRIP_TEXT_Y = 436;

// The panel's own colours: teal as its push line, gold as its heading.
ALLEGRO_COLOR teal() { return al_map_rgb(100, 180, 180); }
ALLEGRO_COLOR gold() { return al_map_rgb(200, 200, 111); }

}  // namespace

void draw_result_strip(const RecordOutcome& record, int fewest, int pushes) {
  const int lines = fewest > 0 ? 2 : 1;
  draw_framed_panel(STRIP_X1, STRIP_Y1, STRIP_X2, STRIP_Y1 + STRIP_PADDING + lines * STRIP_LINE_HEIGHT,
                    STRIP_SHADE, STRIP_FRAME);

  const std::string counts =
      best_result_counts(record.best.pushes, static_cast<int>(record.best.steps.size()));
  const std::string best = record.improved ? TEXT_NEW_BEST_LEAD + counts + TEXT_NEW_BEST_END : TEXT_BEST_LEAD + counts;
  al_draw_text(game.font_18, record.improved ? gold() : teal(), STRIP_TEXT_X, STRIP_TEXT_Y,
               ALLEGRO_ALIGN_CENTRE, best.c_str());

  if (fewest <= 0) return;
  const bool matched = pushes <= fewest;
  draw_text_line_int(game.font_18, matched ? gold() : teal(), STRIP_TEXT_X, STRIP_TEXT_Y + STRIP_LINE_HEIGHT,
                     ALLEGRO_ALIGN_CENTRE, matched ? TEXT_COMPLETE_FEWEST_MATCHED : TEXT_COMPLETE_FEWEST,
                     fewest);
}
