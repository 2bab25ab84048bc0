// A level's identity for the kept best results: a hash of what the player
// meets (the worker's area, its targets, the boxes and the worker's start),
// so a level keeps its record whichever file or collection it comes from,
// and an edited level never inherits the record of the one it replaced.
#pragma once

#include <cstdint>

#include "core/solver.h"

// The worker's area of the grids as they stand: targets from the terrain,
// boxes from the objects, the worker where he stands. Right after a load it
// is the level as loaded; prepare_dead_squares keeps it as aids.area.
Puzzle area_in_grids();

// FNV-1a over the area's cells (board column and row), targets, boxes and
// worker cell: stable across builds and machines.
std::uint64_t level_key(const Puzzle& area);

// The key of the level in the grids; call it right after a load (the
// level-select preview does) while nothing has moved.
std::uint64_t loaded_level_key();
