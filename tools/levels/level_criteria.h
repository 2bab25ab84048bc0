// What the shipped set of levels promises the player: short teaching levels
// first, an optimum that rises with the level number, and a closing stretch
// that is long and hides its way from a simple search.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level_grid.h"

constexpr int TEACHING_LAST_LEVEL = 5;
constexpr int TEACHING_MOST_PUSHES = 15;
constexpr int MIDDLE_FIRST_LEVEL = 21;  // the levels before the closing stretch
constexpr int MIDDLE_FEWEST_PUSHES = 55;
constexpr int CLOSING_FIRST_LEVEL = 26;
constexpr int CLOSING_FEWEST_PUSHES = 80;
constexpr int CLOSING_LONG_PUSHES = 100;
constexpr int CLOSING_LONG_LEVELS = 3;  // closing levels of at least CLOSING_LONG_PUSHES
// States the solver stores on a closing level when its bound is only the sum
// of each box's pushes to its nearest target: how much the level hides.
constexpr std::uint64_t CLOSING_FEWEST_PLAIN_STATES = 1'000'000;
// A level may need fewer pushes than the longest before it by this share of
// that (or by DIP_FEWEST_PUSHES when that is more), no further.
constexpr double DIP_SHARE = 0.1;
constexpr int DIP_FEWEST_PUSHES = 3;
// Neighbouring levels must differ in shape: the share of floor the two have
// in common (once laid over each other at their top-left corners) stays below this.
constexpr double NEIGHBOUR_MOST_SHARED_FLOOR = 0.8;

struct LevelFigures {
  int level = 0;
  int pushes = -1;                  // the proven optimum; -1 when unsolved
  std::uint64_t plain_states = 0;   // states stored with the plain bound
  bool plain_stopped = false;       // that search stopped at its cap: plain_states is a floor
  Grid grid;                        // the level as loaded
};

// Share of floor cells (the worker's area) two levels have in common, laid
// over each other at the top-left corner of their areas: 1 for the same shape.
double shared_floor(const Grid& a, const Grid& b);

// Every broken promise, each naming the level and the criterion. `levels`
// holds the whole set in order, level 1 first.
std::vector<std::string> criteria_faults(const std::vector<LevelFigures>& levels);
