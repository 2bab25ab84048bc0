// The collection this run plays when the game was started with a file: its
// levels, the part of 30 in play and the designed progress kept aside, and
// the arithmetic of parts. Without a file nothing here is used.
#pragma once

#include <string>
#include <vector>

#include "core/collection.h"

// A part holds as many levels as the designed screens show results for.
constexpr int PART_SIZE = MAX_LEVELS;

struct CollectionRun {
  bool open = false;        // true when this run plays a collection file
  std::string name;         // the file's name without its folders, for the window title and messages
  Collection collection;    // every playable level and the left-out ones
  int part = 0;             // part in play, 0-based: levels part*30+1 .. part*30+30; 0..part_count-1
  std::vector<int> furthest;  // furthest level reached per part, as stored; 0 = part not reached; 0..31
  int designed_unlocked = 1;  // the designed progress file's unlocked level, saved back unchanged
  int designed_solved = 1;    // the designed progress file's solved count, likewise
};

extern CollectionRun collection_run;

// Parts a collection of `level_total` playable levels is played in; at least 1.
int part_count(int level_total);
// Levels in part `part` (0-based) of such a collection: 30 but in the last part; 0 outside.
int part_size(int level_total, int part);
// The part after `part`: after the last, the first again.
int next_part(int level_total, int part);
// Index into the playable levels of level `number` (1-based) of part `part`;
// -1 when the part holds no such level.
int collection_index(int level_total, int part, int number);

// Index into the playable levels of level `level` of the part in play; -1
// when no collection is open or the number lies outside the part.
int collection_index_in_part(int level);
// The same for the level in play, game.current_level.
int collection_index_in_play();

// game.level_count for the part in play: one more than its levels.
int collection_level_count();
// Loads level game.current_level of the part in play; a number outside the
// part gives the empty board the level file gives for a missing record.
void load_collection_level();
// True when part `part` exists and the player has reached it.
bool part_reached(int part);
// The last part the player reached (0 when none is): where a new run goes on.
int last_part_reached();
// The window title while a collection is open: game, collection and part.
std::string collection_window_title();
