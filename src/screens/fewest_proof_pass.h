// The play screen's share of proving a collection level's fewest pushes: the
// search follows the level in play and runs a slice of its work in each pass
// where the worker stands, so the walk keeps its designed pace and no pass
// stalls. The search itself lives in core/fewest_proof.
#pragma once

// How long one slice searches at most, give or take a chunk: with the board's
// redraw and the pass's rest a pass stays well under 20 ms.
constexpr double FEWEST_PROOF_SLICE_SECONDS = 0.004;

// Follows the level in play, then searches for one slice unless the worker
// moves or is about to (a step under way, a walk planned, an arrow held) or
// the hint's search has the pass. play_pass calls it once per pass, after
// update_aid_controls.
void run_fewest_proof_pass();

// One slice of the search: chunks of expansions until
// FEWEST_PROOF_SLICE_SECONDS are spent or the search ends. True while it goes on.
bool prove_fewest_slice();
