// Leaving on a signal. SIGTERM, SIGHUP and SIGINT (a desktop ending its
// session, `kill`, Ctrl+C in a terminal) no longer end the process where it
// stands: a thread of their own takes them with sigwait and turns each into
// an event on the window's queue. That event counts like the window's close
// button, so every screen, a resting one too, leaves through the exit
// sequence and the progress and window settings are saved. Nothing runs in
// a signal handler; there is none.
#pragma once

#include <allegro5/allegro.h>

// The event a taken signal puts on the queue; it carries nothing else.
constexpr ALLEGRO_EVENT_TYPE EXIT_SIGNAL_EVENT = ALLEGRO_GET_EVENT_TYPE('B', 'r', 'u', 'm');

// Blocks the three signals and starts the thread that takes them. main
// calls it before anything else starts a thread (Allegro starts its own),
// so every thread inherits the block and only the watcher sees the signals.
void start_signal_watch();

// Sends the watcher's events to `queue` as well. A signal taken before this
// (while the window was not yet open) is put on the queue now.
void watch_signals_on(ALLEGRO_EVENT_QUEUE* queue);

// How many of the three signals the watcher has taken so far.
int exit_signals_taken();

// Ends the watcher; main calls it last. The signals stay blocked, so one
// that comes after it is dropped with the process.
void stop_signal_watch();
