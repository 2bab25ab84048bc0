// The end of every screen's pass, the one place that decides whether the
// game may rest. A screen whose picture cannot change without the player
// calls finish_pass after its flip: the window's events are taken, and when
// nothing is pending the game waits for the player instead of drawing the
// same frame hundreds of times a second. Anything the player or the window
// does ends the wait at once, and is taken in the same call.
#pragma once

// The longest single wait; after it the screen makes one ordinary pass.
constexpr double IDLE_WAIT_SECONDS = 2.0;
// The longest wait between two looks at a key that must be released.
constexpr double RELEASE_WAIT_SECONDS = 0.1;

// What a pass's end passes: `busy` when the screen has work of its own that
// goes on without input (an animation, a search, a picture not yet shown);
// `pointer_matters` false for screens that never look at the pointer, where
// only keys count as input.
constexpr bool POINTER_MATTERS = true;
constexpr bool KEYS_ONLY = false;

// Takes the window's events, then rests (at most IDLE_WAIT_SECONDS) unless
// something is pending: the caller is busy, a key is held, the pointer moved
// or a button is down (see input_at_rest), the close was requested, or the
// window changed since the last flip (resized, uncovered, focus lost or
// back). Whatever ends the rest is taken before it returns, so the screen
// sees a close request in its very next test. Call once per pass, after the
// flip; the blocking sequences (fades, title, results) call it busy, for
// the events alone.
void finish_pass(bool busy, bool pointer_matters = POINTER_MATTERS);

// Waits until `key` is up, resting between looks and taking the window's
// events; ends early when the window loses focus (the key then counts as
// released) or the close is requested. Leaves the last sample in
// game.keyboard_state.
void wait_for_key_release(int key);

// The same for the pointer's buttons: waits until none is down. Leaves the
// last sample in game.mouse_state, where update_pointer takes it from.
void wait_for_button_release();

// True when no key is held, no button is down and the pointer has not moved
// over the last two samples (the screens read the pointer one pass late).
// Takes a fresh sample of its own, so input that arrived while the pass drew
// is never slept through. With pointer_matters false only the keys count.
bool input_at_rest(bool pointer_matters = POINTER_MATTERS);
