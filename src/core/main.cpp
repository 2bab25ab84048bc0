// The program: start-up, level 1 on screen until Escape or the close button.
#include <allegro5/allegro.h>

#include "app/present.h"
#include "app/startup.h"
#include "app/title.h"
#include "core/board.h"
#include "core/game_state.h"
#include "core/level_file.h"

int main() {
  init_game();
  game.level_count = level_count_of(LEVEL_FILE_PATH);
  touch_up_sprite_sheet();
  game.current_level = 1;
  load_level();
  // Drawing goes to the display's back buffer, so each pass's board and worker appear together at
  // the flip.
  al_set_target_backbuffer(game.display);

  for (;;) {
    al_get_keyboard_state(&game.keyboard_state);
    game.boxes_on_targets = 0;
    draw_board();
    // Drawn after the board so the worker sits on top of it.
    draw_sheet_region(REGION_WORKER, game.player_x, game.player_y);
    flip_display();
    al_rest(0.01);
    bool closed = false;
    ALLEGRO_EVENT event;
    // Every queued event is drained each pass; only a close request matters, and it is kept until
    // the queue is empty.
    while (al_get_next_event(game.close_events, &event))
      if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE) closed = true;
    if (closed || al_key_down(&game.keyboard_state, ALLEGRO_KEY_ESCAPE)) break;
  }
  release_game();
  return 0;
}
