// The play aids on the play screen: walk by click, the hint key, and the
// marks, arrow and line drawn for them.
#pragma once

// Takes this pass's click and H key, ends the walk and the hint where the
// player turns to something else, runs a slice of a hint's search (at most
// HINT_SLICE_SECONDS) and refreshes the stuck marks while the worker stands.
// play_pass calls it after update_pointer and before update_step.
void update_play_aids();

// True while a hint is searched or shown: the play screen must keep making
// passes for the search to go on and the hint to be taken down in time, so
// it may not wait for input then.
bool play_aids_busy();

// A red tint over every stuck box; a frame around the hinted box and an
// arrow the way it goes. play_pass calls it after draw_board, before the worker.
void draw_aid_marks();

// The hint's line at the foot of the window while it searches or when it
// found no push. play_pass calls it after the HUD.
void draw_aid_line();
