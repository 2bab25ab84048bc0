// The collection of this run: opening it and changing parts.
#include "app/collection_start.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/startup.h"
#include "core/collection_run.h"
#include "core/game_state.h"

namespace {

int level_total() { return static_cast<int>(collection_run.collection.levels.size()); }

}  // namespace

void open_collection(const std::string& path) {
  Collection collection;
  try {
    collection = read_collection(path);
  } catch (const CollectionError& error) {
    fail_start(error.what());
  }
  if (!collection.left_out.empty())
    std::fprintf(stderr, "Brumlaki: %s: %zu of its levels are left out:\n%s", path.c_str(),
                 collection.left_out.size(), left_out_report(collection).c_str());
  if (collection.levels.empty()) fail_start(path + ": not one of its levels can be played");

  collection_run.open = true;
  // A file name is any bytes; the title bar and the panel get valid text.
  collection_run.name = safe_title(std::filesystem::path(path).filename().string());
  collection_run.collection = std::move(collection);
  collection_run.designed_unlocked = game.unlocked_level;
  collection_run.designed_solved = game.solved_count;
  const int parts = part_count(level_total());
  collection_run.furthest.assign(static_cast<std::size_t>(parts), 0);
}

void begin_part(int part) {
  collection_run.part = std::clamp(part, 0, part_count(level_total()) - 1);
  game.level_count = collection_level_count();
  // A part left complete is taken up at its last level, which stays playable.
  const int furthest = collection_run.furthest.empty() ? 0 : collection_run.furthest[static_cast<std::size_t>(collection_run.part)];
  game.unlocked_level = std::clamp(furthest, 1, game.level_count - 1);
  game.solved_count = game.unlocked_level - 1;
  game.current_level = game.unlocked_level;
  if (game.display != nullptr) al_set_window_title(game.display, collection_window_title().c_str());
}

void begin_next_part() {
  begin_part(next_part(level_total(), collection_run.part));
  game.unlocked_level = game.current_level = 1;
  game.solved_count = 0;
  // The results table of the new part starts empty.
  std::fill(std::begin(game.level_moves), std::end(game.level_moves), 0);
}

bool change_part(int step) {
  const int part = collection_run.part + step;
  if (!collection_run.open || !part_reached(part)) return false;
  begin_part(part);
  return true;
}
