// The hint: the next push of a push-optimal solution from the position on
// the board now. On the way of the level's proven solution it follows that;
// elsewhere the search runs in slices so the play loop keeps flipping;
// its result lands in aids.hint_status and the hint_* fields.
#pragma once

#include <cstdint>

// Stored states after which a search gives up with HINT_NOT_FOUND: under 2 s
// of search and 60 MB. The starts of the closing levels lie far beyond it;
// there, and anywhere on the way of a proven solution, the hint follows the
// solution file instead of searching.
constexpr std::uint64_t HINT_STATE_CAP = 500'000;

// Starts a search from the grids and the worker's cell (he must stand still);
// any earlier hint is dropped. hint_status becomes HINT_SEARCHING, or at once
// HINT_FOUND while the position lies on the way of the level's proven
// solution in SOLUTION_FILE_NAME (certificate.h).
void hint_start();

// Runs the search for at most `expansions` more states; returns hint_status.
// Once the search ends the status tells its outcome and its memory is freed.
int hint_step(std::uint64_t expansions);

// Drops the hint or the search in progress: hint_status becomes HINT_NONE.
void hint_cancel();
