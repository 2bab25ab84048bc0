// The program: start-up, the play loop, and the exit sequence that saves.
#include <allegro5/allegro.h>

#include <cstdio>

#include "app/collection_start.h"
#include "app/command_line.h"
#include "app/debug_switches.h"
#include "app/fades.h"
#include "app/present.h"
#include "app/signals.h"
#include "app/startup.h"
#include "app/title.h"
#include "core/collection_run.h"
#include "core/game_paths.h"
#include "core/game_state.h"
#include "core/level_file.h"
#include "screens/left_out_panel.h"
#include "screens/level_complete.h"
#include "screens/play_loop.h"
#include "core/play_state.h"
#include "persist/atomic_file.h"
#include "persist/collection_progress.h"
#include "persist/progress.h"
#include "persist/window_settings.h"

int main(int argc, char** argv) {
  const CommandLine command = read_command_line(argc, argv);
  if (command.action != CommandAction::play) {
    if (command.action == CommandAction::help) decide_game_paths();
    return answer_command_line(command);
  }
  start_signal_watch();
  decide_game_paths();
  // The fault named by the switch is set before any file is loaded or saved, so every stored-file
  // replacement in this run meets it; a name that is not known is reported, and play goes on.
  if (const char* fault = switch_store_fault(); fault != nullptr && !inject_store_fault(fault))
    std::fprintf(stderr, "Brumlaki: BRUMLAKI_STORE_FAULT=%s names no fault; ignored\n", fault);
  load_window_settings();
  init_game();
  load_progress();
  if (command.collection_file.empty()) {
    // Saved progress outside 1..MAX_LEVELS, 0 or MAX_LEVELS+1 for example, starts again at level
    // 1.
    if (game.unlocked_level > MAX_LEVELS || game.unlocked_level == 0) game.unlocked_level = 1;
  } else {
    open_collection(command.collection_file);
    load_collection_run_progress();
    begin_part(last_part_reached());
  }
  // Play opens on the highest unlocked level.
  game.current_level = game.unlocked_level;

  run_title_sequence();
  left_out_panel();

  game.move_count = 0;
  load_level();
  fade_in_level();

  reset_play_state();
  play.exit_requested = 0;
  play_loop();

  // The screenshot file is deleted before the exit fade.
  std::remove(game_paths().screenshot.c_str());
  fade_out();
  // Progress and window settings are saved after play_loop returns and before the game's resources
  // are released.
  save_progress();
  save_window_settings();
  release_game();
  stop_signal_watch();
  return 0;
}
