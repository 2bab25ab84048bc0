// The reverse search behind the closing levels: every position a room can be
// played from, found by pulling boxes backward from the solved position one
// pull at a time, breadth first. A position first met after n pulls needs
// exactly n pushes to solve, so the last layer holds the room's hardest starts.
#pragma once

#include <cstdint>
#include <vector>

#include "core/solver.h"

struct FarthestPosition {
  bool found = false;            // a start with every box and the worker off the targets exists
  bool gave_up = false;          // the position cap was hit: the layers stopped early
  int pushes = 0;                // the exact optimum of the start below
  std::vector<int> boxes;        // puzzle cells of the start's boxes
  int worker = -1;               // a puzzle cell of the worker's area there, off the targets
  int plain_bound = 0;           // the start's sum of push distances to the nearest target
  std::uint64_t positions = 0;   // distinct positions (boxes plus worker area) met
  double seconds = 0;
};

// Searches the room (its targets, its worker's area; the boxes it holds are
// ignored) up to `max_positions` positions. Among the starts of the deepest
// layer that has one with every box off the targets, it keeps the one whose
// plain bound lies furthest below its optimum: the one that hides most.
FarthestPosition farthest_position(const Puzzle& room, std::uint64_t max_positions);
