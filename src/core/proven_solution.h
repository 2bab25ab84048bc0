// The shipped proven solution of the level in play, where the solution file
// has one that fits the board as it was loaded: the hint follows it, and its
// push count is the fewest pushes that solve the level.
#pragma once

#include <vector>

#include "core/certificate.h"

// The pushes of level `level`'s line in the solution file, played from the
// level's start as loaded (aids.area). Empty when the file or the line is
// missing, when a collection is in play, or when the line does not solve
// that board in exactly the pushes it claims.
std::vector<CertifiedPush> proven_solution_in_play(int level);

// The fewest pushes that solve level `level` as loaded, proven by the
// solution file; 0 where the file does not know the level. With a
// collection open, level `level` of the part in play as its search proved
// them (fewest_proof); 0 while the search has not ended with a proof.
int proven_fewest_pushes(int level);
