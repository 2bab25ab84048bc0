// The fewest pushes of a collection's levels, which no solution file knows:
// the push-optimal solver proves them from the level's start while the
// player plays it, a slice of work per play-loop pass. Each result is kept
// for the rest of the run. The designed levels take theirs from the solution
// file (proven_solution).
#pragma once

#include <cstdint>
#include <vector>

#include "core/solver.h"

// Stored states after which a proof gives up: about 60 MB, as the hint's cap.
constexpr std::uint64_t FEWEST_PROOF_STATE_CAP = 500'000;

// FewestProofs::pushes values besides a proven count (0 and up).
constexpr int FEWEST_NOT_SEARCHED = -1;  // no search has ended for the level yet
constexpr int FEWEST_NOT_PROVEN = -2;    // the search ended without a proof: it gave up, the
                                         // level has no solution or is beyond the solver

struct FewestProofs {
  std::uint64_t collection_hash = 0;  // content_hash of the collection the results belong to
  std::vector<int> pushes;            // per playable level of the collection: a count or FEWEST_*
  int searching = -1;                 // index of the level searched; -1 while none is
  SolveRun run;                       // its search; empty while none runs
  // Room made first: no slice stops to grow the search's tables.
  SolveLimits limits{FEWEST_PROOF_STATE_CAP, false, true};
};

// The one instance, for the run of the game.
extern FewestProofs fewest_proofs;

// Makes the search follow the collection level in play: a level left is
// dropped with its memory, a level in play whose result is not known yet is
// searched from its start as loaded (aids.area), one already searched is
// not searched again. A restart keeps the search going. With no collection
// open nothing is searched. The play loop calls it once per pass, before
// its slice.
void follow_collection_level_in_play();

// Runs at most `expansions` more states of the search; once it ends the
// result is kept. True while the search goes on.
bool prove_fewest_step(std::uint64_t expansions);

// True while a search runs: the play screen must keep making passes.
bool fewest_proof_running();

// The proven fewest pushes of playable level `index` of the open collection;
// 0 while unknown (not searched yet, searching, or not proven).
int collection_fewest_pushes(int index);
