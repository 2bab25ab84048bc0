// How the player works the play aids on the play screen: walk by click and
// the hint key. What the aids decide lives in core (walk_path, deadlock,
// hint); what they show, in screens/aid_marks.
#pragma once

// Takes this pass's click and H key, ends the walk and the hint where the
// player turns to something else, runs a slice of a hint's search (at most
// HINT_SLICE_SECONDS) and refreshes the stuck marks while the worker stands.
// play_pass calls it after update_pointer and before update_step.
void update_aid_controls();

// True while a hint is asked for, searched or shown: the play screen must
// keep making passes for the search to start and go on and for the hint to
// be taken down in time, so it may not rest then.
bool aid_controls_busy();

// Drops a hint asked for while the worker moved. Follows every level load
// during play: the request was for a board that is gone.
void drop_hint_request();
