// The left-out levels panel.
#include "screens/left_out_panel.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <string>

#include "app/present.h"
#include "app/screen_step.h"
#include "app/window_events.h"
#include "core/collection_run.h"
#include "core/game_state.h"
#include "screens/panels.h"

namespace {

constexpr float PANEL_X1 = 110, PANEL_Y1 = 120, PANEL_X2 = 910, PANEL_Y2 = 590;
constexpr float TEXT_X = 140, HEADING_Y = 140, FIRST_LINE_Y = 190, LINE_HEIGHT = 24;
constexpr float CLOSING_X = 510, CLOSING_Y = 555;
constexpr int PANEL_SHADE = 220;
constexpr float OUTER_FRAME = 4;
// Lines longer than this are cut, so a long title cannot run off the panel.
constexpr std::size_t LINE_CHARACTERS = 72;

std::string cut(const std::string& line) {
  if (line.size() <= LINE_CHARACTERS) return line;
  std::size_t end = LINE_CHARACTERS;
  // Never cut inside a UTF-8 sequence.
  while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xc0) == 0x80) --end;
  return line.substr(0, end) + "...";
}

void draw_panel() {
  al_clear_to_color(al_map_rgb(0, 0, 0));
  draw_framed_panel(PANEL_X1, PANEL_Y1, PANEL_X2, PANEL_Y2, PANEL_SHADE, OUTER_FRAME);
  const auto& left_out = collection_run.collection.left_out;
  const ALLEGRO_COLOR text = al_map_rgb(200, 200, 200);
  const std::string heading = collection_run.name + ": " + std::to_string(left_out.size()) +
                              (left_out.size() == 1 ? " level is" : " levels are") +
                              " left out, the rest are played";
  al_draw_text(game.font_18, al_map_rgb(111, 222, 111), TEXT_X, HEADING_Y, ALLEGRO_ALIGN_LEFT, cut(heading).c_str());
  for (std::size_t k = 0; k < left_out.size(); ++k) {
    const float y = FIRST_LINE_Y + LINE_HEIGHT * static_cast<float>(k);
    if (k + 1 == LEFT_OUT_PANEL_LINES && left_out.size() > LEFT_OUT_PANEL_LINES) {
      const std::string more = "... and " + std::to_string(left_out.size() - k) + " more (listed on stderr)";
      al_draw_text(game.font_16, text, TEXT_X, y, ALLEGRO_ALIGN_LEFT, more.c_str());
      break;
    }
    const LeftOutLevel& level = left_out[k];
    std::string line = "level " + std::to_string(level.number);
    if (!level.title.empty()) line += " (" + level.title + ")";
    line += ": " + level.reason;
    al_draw_text(game.font_16, text, TEXT_X, y, ALLEGRO_ALIGN_LEFT, cut(line).c_str());
  }
  al_draw_text(game.font_16, al_map_rgb(150, 150, 150), CLOSING_X, CLOSING_Y, ALLEGRO_ALIGN_CENTRE,
               "Enter or Space to play, Escape to leave");
}

}  // namespace

void left_out_panel() {
  if (!collection_run.open || collection_run.collection.left_out.empty()) return;
  for (;;) {
    target_frame();
    draw_panel();
    flip_display();
    finish_pass(false, KEYS_ONLY);
    if (close_requested()) return;
    al_get_keyboard_state(&game.keyboard_state);
    // The play screen has no use for Enter and Space, so the panel goes at
    // the press, not the release; an Escape held on leaves the game from the
    // play loop, as Escape does anywhere.
    if (al_key_down(&game.keyboard_state, ALLEGRO_KEY_ESCAPE) ||
        screen_enter_down(&game.keyboard_state, ALLEGRO_KEY_ENTER) ||
        screen_enter_down(&game.keyboard_state, ALLEGRO_KEY_PAD_ENTER) ||
        al_key_down(&game.keyboard_state, ALLEGRO_KEY_SPACE))
      return;
  }
}
