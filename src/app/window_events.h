// The window's events: its close button, resizes, parts uncovered, focus
// lost and regained, and the fullscreen keys. They arrive on one queue with
// the keyboard's and the pointer's, so that anything the player or the
// window does ends a rest (app/screen_step); play input itself stays polled.
#pragma once

#include <allegro5/allegro.h>

// The window module's own state.
struct WindowState {
  ALLEGRO_EVENT_QUEUE* events;  // every source that may end a rest; null until open_window_events
  int close_requested;          // 1 once the player asked to close the game; never cleared
  int pass_due;  // 1 when the window changed (resized, uncovered, focus lost or back) after the last flip: a pass must show it before the game rests
};
extern WindowState window_state;

// Creates the queue and registers the display, the keyboard and the pointer
// on it. init_game calls it once the display is open; false when no queue
// can be made.
bool open_window_events();
// Destroys the queue; part of release_game.
void close_window_events();

// Registers one more source whose events end a rest. A source that stands
// for "leave the game" has its event handled in take_window_events by a
// call of request_close, as the close button is.
void register_window_event_source(ALLEGRO_EVENT_SOURCE* source);

// Takes every waiting event without waiting: the close button requests the
// close; a resize is acknowledged and remembered; F11 and Alt+Enter switch
// fullscreen; when the window loses focus every held key counts as released
// (the X11 driver keeps them down, and a key let go in another window would
// otherwise stay held). Called by the pass's end and the waits for a release.
void take_window_events();

// The player asked the game to close (the window's close button). Every
// screen then leaves as on Escape, and the game saves on its way out.
void request_close();
bool close_requested();

// flip_display reports that the window shows the frame again.
void window_shown();

// Whether `key` (Enter or keypad Enter) is down for the screen that polls
// it. An Enter that began while Alt was held switches fullscreen and stays
// the window's until it is released, whichever key is let go first, so
// Alt+Enter never also resumes the menu or leaves the level-complete panel.
bool screen_enter_down(const ALLEGRO_KEYBOARD_STATE* keys, int key);
