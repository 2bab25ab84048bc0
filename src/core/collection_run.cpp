// Parts of a collection and loading its levels into the grids.
#include "core/collection_run.h"

#include <algorithm>

CollectionRun collection_run;

// Ceiling division with a floor of 1. With 30 levels per part, 0 levels give 1 part and 61 levels
// give 3.
int part_count(int level_total) { return std::max(1, (level_total + PART_SIZE - 1) / PART_SIZE); }

int part_size(int level_total, int part) {
  if (part < 0 || part >= part_count(level_total)) return 0;
  // With 61 levels, part 2 holds 61 - 60 = 1 level. With 0 levels, part 0 holds 0.
  return std::clamp(level_total - part * PART_SIZE, 0, PART_SIZE);
}

// Wraps to part 0 after the last part; with a single part it always returns 0.
int next_part(int level_total, int part) { return (part + 1) % part_count(level_total); }

int collection_index(int level_total, int part, int number) {
  if (number < 1 || number > part_size(level_total, part)) return -1;
  // With 30 per part, level 5 of part 1 is index 30 + 5 - 1 = 34.
  return part * PART_SIZE + number - 1;
}

namespace {

int level_total() { return static_cast<int>(collection_run.collection.levels.size()); }

}  // namespace

int collection_index_in_part(int level) {
  // With no collection open every number maps to -1, so callers fall back to the designed levels'
  // handling.
  if (!collection_run.open) return -1;
  return collection_index(level_total(), collection_run.part, level);
}

int collection_index_in_play() { return collection_index_in_part(game.current_level); }

int collection_level_count() { return part_size(level_total(), collection_run.part) + 1; }

// A number outside the part clears the grids and target count but leaves the worker's position as
// it was.
void load_collection_level() {
  const int index = collection_index_in_play();
  if (index >= 0) {
    load_board(collection_run.collection.levels[static_cast<std::size_t>(index)].board);
    return;
  }
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r) game.terrain[c][r] = TERRAIN_PLAIN_0, game.objects[c][r] = OBJECT_NONE;
  game.target_count = 0;
}

bool part_reached(int part) {
  return part >= 0 && part < static_cast<int>(collection_run.furthest.size()) &&
         collection_run.furthest[static_cast<std::size_t>(part)] > 0;
}

// Scans every part and keeps the highest one reached, not the first.
int last_part_reached() {
  int part = 0;
  for (int p = 0; p < static_cast<int>(collection_run.furthest.size()); ++p)
    if (part_reached(p)) part = p;
  return part;
}

std::string collection_window_title() {
  std::string title = std::string(WINDOW_TITLE) + " - " + collection_run.name;
  const int parts = part_count(level_total());
  // The part is named only when the collection spans more than one part.
  if (parts > 1)
    title += " - part " + std::to_string(collection_run.part + 1) + " of " + std::to_string(parts);
  return title;
}
