// Resting while nothing moves. A loop whose picture cannot change without
// the player's input asks input_at_rest() after its flip and, when it holds,
// waits in wait_for_input() instead of redrawing the same frame hundreds of
// times a second. Any key, pointer move, click or window event ends the wait
// at once, so the game answers as quickly as when it never rests.
#pragma once

// The longest single wait; after it the loop makes one ordinary pass.
constexpr double IDLE_WAIT_SECONDS = 2.0;

// True when no key is held, no button is down and the pointer has not moved
// over the last two samples (the screens read the pointer one pass late).
// Takes a fresh sample of its own, so input that arrived while the pass drew
// is never slept through. Call once per pass, after the flip. A screen that
// never looks at the pointer passes false and only the keys count.
bool input_at_rest(bool pointer_matters = true);

// Blocks until the player or the window does something, or `seconds` pass.
void wait_for_input(double seconds = IDLE_WAIT_SECONDS);

// How many waits were taken; the benchmark reads it.
long idle_wait_count();
