// Progress in level collections: for each collection, known by a hash of
// its content, the furthest level reached in each of its parts. One small
// text file beside the designed progress file holds every collection's.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr const char* COLLECTION_PROGRESS_HEADER = "brumlaki collections 1";
// A file larger than this is no file the game wrote; it reads as empty.
constexpr long long COLLECTION_PROGRESS_MAX_BYTES = 4ll << 20;
// Parts one entry may hold: the largest collection read has 20000 levels.
constexpr int COLLECTION_PROGRESS_MAX_PARTS = 700;
// A furthest level runs 1..31: 31 once the last level of a full part is solved.
constexpr int COLLECTION_PROGRESS_MAX_LEVEL = 31;

// Furthest level reached per part, index = part (0-based); 0 = part not reached.
using PartProgress = std::vector<int>;
using CollectionProgress = std::map<std::uint64_t, PartProgress>;  // by content hash

// The file's text: the header line, then one line per collection,
// "<hash as 16 hex digits> <furthest of part 1> <furthest of part 2> ...".
std::string collection_progress_text(const CollectionProgress& progress);
// Reads such text. A damaged file is anybody's: a line that is not an entry
// is skipped, numbers are clamped to what the game writes, and text without
// the header gives empty progress.
CollectionProgress parse_collection_progress(const std::string& text);

// The file of this run's paths (empty progress when missing or unreadable).
CollectionProgress load_collection_progress();
// Writes `progress` there atomically, making the player's folder first;
// a failure is reported on stderr and leaves the old file as it was.
void save_collection_progress(const CollectionProgress& progress);

// The same with another path, for tests. The save returns false, with
// `problem` saying why, when the stored file was not replaced.
CollectionProgress load_collection_progress_from(const std::string& path);
bool save_collection_progress_to(const std::string& path, const CollectionProgress& progress,
                                 std::string* problem = nullptr);

// For the collection in play (collection_run): reads its furthest levels
// into collection_run.furthest, or records game.unlocked_level as reached in
// the part in play (a furthest level never goes back) and writes the file,
// keeping every other collection's entry.
void load_collection_run_progress();
void save_collection_run_progress();
