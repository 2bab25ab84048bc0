// Dead squares and stuck crates of the level in play, by the solver's own
// rules, so a crate the game marks is one the hint's search gives up too.
#pragma once

// Builds aids.area, aids.area_cell and aids.dead from the grids and the
// worker's cell: a reverse push search from every target, once per level.
// reset_aids calls it.
void prepare_dead_squares();

// True when (c, r) is a dead square of the level in play: no target can be
// reached by pushes from it. False outside the worker's area.
bool dead_square(int c, int r);

// Sets aids.stuck from the boxes in the grids: a box off target that stands
// on a dead square or is frozen among walls and boxes. No search, a few
// neighbour checks per box; the play screen calls it whenever the worker stands.
void refresh_stuck_marks();
