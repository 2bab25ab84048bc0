// The level-complete screen: the result panel after a solved level.
#pragma once

// Rest of one pass of the screen's loop.
constexpr double COMPLETE_REST = 0.002;

// Plays the success sound, advances the counters, records the push count,
// draws the result panel over the frame the play loop composed and waits:
// Enter leads to the next level (faded in) and, after the last level, to the
// results screen first; Escape or the window's close button returns at once. Called by the play loop in
// the pass that finds the level solved, right after the progress is saved.
void level_complete_screen();

// The counter advance: in sequence the next level is unlocked; a level
// replayed from level select leads back to the frontier. Clears the flag.
void advance_level_counters();

// Stores move_count as the result of level current_level - 1, when that
// entry exists; a damaged progress file or an oversized level file could
// point past the table, and such a result is not recorded.
void record_level_moves();

// Which push-count line the panel shows: the one for counts whose last
// decimal digit is 2, 3 or 4, or the one for all others.
int push_count_text_line(int move_count);

// What Enter and keypad Enter do in one pass of the loop. While a next level
// exists either key leads to it; after the last level only Enter counts, and
// it opens the results.
bool enter_starts_next_level(int unlocked_level, int level_count, bool enter, bool pad_enter);
bool enter_opens_results(int unlocked_level, int level_count, bool enter);

// The counters handed to the results screen: a finished game starts over.
void hand_over_to_results();

// The pulse of the panel frame and the ring of the last-level panel. The
// pulse runs 101, 102, ..., 200, 199, ..., 100, 101, ... (200 passes a
// period); the ring grows by one whenever the pulse is a multiple of 10 and
// wraps from 100 to 0.
constexpr int PULSE_LOW = 100;
constexpr int PULSE_HIGH = 200;
constexpr int PULSE_RING_EVERY = 10;
constexpr int RING_MAX = 100;
struct Pulse {
  int value;    // green of the pulsing frame; PULSE_LOW..PULSE_HIGH
  int rising;   // 1 while the value climbs, 0 while it falls
  int ring;     // how far the ring has grown; 0..RING_MAX
};
constexpr Pulse PULSE_START{PULSE_LOW, 1, 0};

// One pass of the pulse and the ring.
void advance_pulse(Pulse& pulse);
