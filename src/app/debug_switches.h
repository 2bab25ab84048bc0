// Test and debug switches, all read from the environment in one place.
#pragma once

// BRUMLAKI_NO_DIALOGS=1: report start-up failures on stderr only, never in a
// native message box (a box would wait for a click in an unattended test).
bool switch_no_dialogs();

// BRUMLAKI_CLOBBER_BACKBUFFER=1: fill the back buffer with a loud colour after
// every flip, to show what a driver that does not keep it would display.
bool switch_clobber_backbuffer();

// BRUMLAKI_KEEP_LIBRARIES=1: keep every shared library loaded once the window
// is open, so the leak checker at exit can name what the graphics driver holds.
bool switch_keep_libraries();

// BRUMLAKI_WHOLE_FRAME=1: the play screen draws the whole frame in every pass,
// never only the cells around a walking worker.
bool switch_whole_frame();

// BRUMLAKI_STORE_FAULT=stage[:count]: the next `count` saves of a stored file
// (all of them without a count) fail at that stage, as on a full disk or a
// read-only media/ folder: create, write, flush, sync, close or rename. The
// text, or null when unset; main hands it to the saver.
const char* switch_store_fault();
