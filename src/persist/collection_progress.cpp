// Reading and writing the collections' progress file.
#include "persist/collection_progress.h"

#include <algorithm>
#include <sstream>

#include "core/collection_run.h"
#include "core/game_paths.h"
#include "core/game_state.h"
#include "persist/atomic_file.h"
#include "persist/player_folder.h"
#include "persist/stored_text.h"

namespace {

// A level number as the game writes it: a few decimal digits, clamped.
bool parse_level(const std::string& word, int& level) {
  // At most four digits keeps the value below 10000, so the sum cannot overflow. An empty word, a
  // longer one or any non-digit rejects the word, and leading zeros pass: "0042" reads as 42.
  if (word.empty() || word.size() > 4) return false;
  level = 0;
  for (char ch : word) {
    if (ch < '0' || ch > '9') return false;
    level = level * 10 + (ch - '0');
  }
  // An out-of-range level is clamped rather than rejected, so "0042" ends as 31 and the entry
  // survives. 0 passes through and means the part was not reached.
  level = std::min(level, COLLECTION_PROGRESS_MAX_LEVEL);
  return true;
}

}  // namespace

std::string collection_progress_text(const CollectionProgress& progress) {
  std::string text = std::string(COLLECTION_PROGRESS_HEADER) + "\n";
  // A std::map iterates in ascending hash order, so the same progress always gives the same text.
  for (const auto& [hash, parts] : progress) {
    text += hex_key(hash);
    for (int furthest : parts) text += " " + std::to_string(furthest);
    text += "\n";
  }
  return text;
}

CollectionProgress parse_collection_progress(const std::string& text) {
  CollectionProgress progress;
  std::istringstream in(text);
  std::string line;
  // A first line that differs from the header in any byte, a trailing carriage return included,
  // gives empty progress without reading further.
  if (!std::getline(in, line) || line != COLLECTION_PROGRESS_HEADER) return progress;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    std::uint64_t hash = 0;
    // A line whose first word parse_hex_key rejects is skipped, and so is a blank line.
    if (!(words >> word) || !parse_hex_key(word, hash)) continue;
    PartProgress parts;
    bool whole = true;
    while (words >> word) {
      int level = 0;
      // One bad level word, or a 701st number, drops the whole line rather than its tail. A
      // partial entry could never be told from a shorter collection's.
      if (!parse_level(word, level) || static_cast<int>(parts.size()) >= COLLECTION_PROGRESS_MAX_PARTS) {
        whole = false;
        break;
      }
      parts.push_back(level);
    }
    // A line holding only a hash gives no entry. A later line with the same hash replaces the
    // earlier one.
    if (whole && !parts.empty()) progress[hash] = std::move(parts);
  }
  return progress;
}

CollectionProgress load_collection_progress_from(const std::string& path) {
  const std::optional<std::string> text = read_stored_text(path, COLLECTION_PROGRESS_MAX_BYTES);
  // When read_stored_text gives nothing, progress starts empty.
  return text ? parse_collection_progress(*text) : CollectionProgress{};
}

bool save_collection_progress_to(const std::string& path, const CollectionProgress& progress,
                                 std::string* problem) {
  return replace_stored_file(path.c_str(), collection_progress_text(progress), problem);
}

CollectionProgress load_collection_progress() {
  const std::string& path = game_paths().collection_progress;
  // An empty path means the player has no folder for the file, so nothing is read.
  return path.empty() ? CollectionProgress{} : load_collection_progress_from(path);
}

void save_collection_progress(const CollectionProgress& progress) {
  const GamePaths& paths = game_paths();
  std::string problem;
  // The folder is prepared first, and the short-circuit skips the save when that fails. Either
  // step's `problem` is reported. With no path, the report names COLLECTION_PROGRESS_NAME.
  if (!prepare_player_folder(paths.collection_progress, paths.player_data_folder, "XDG_DATA_HOME", problem) ||
      !save_collection_progress_to(paths.collection_progress, progress, &problem))
    report_unsaved(paths.collection_progress.empty() ? COLLECTION_PROGRESS_NAME : paths.collection_progress.c_str(),
                   problem);
}

void load_collection_run_progress() {
  const CollectionProgress progress = load_collection_progress();
  const int parts = part_count(static_cast<int>(collection_run.collection.levels.size()));
  // Every part starts at 0, so parts missing from the entry stay unreached and extra entry values
  // are ignored. Example: 3 parts and an entry {5,2,0,7} give {5,2,0}.
  collection_run.furthest.assign(static_cast<std::size_t>(parts), 0);
  const auto entry = progress.find(collection_run.collection.content_hash);
  if (entry == progress.end()) return;
  for (int p = 0; p < parts && p < static_cast<int>(entry->second.size()); ++p)
    collection_run.furthest[static_cast<std::size_t>(p)] = entry->second[static_cast<std::size_t>(p)];
}

void save_collection_run_progress() {
  const auto part = static_cast<std::size_t>(collection_run.part);
  // A part in play with no slot in furthest records and saves nothing.
  if (part >= collection_run.furthest.size()) return;
  int& furthest = collection_run.furthest[part];
  // Furthest never goes back and stays within 1..31. With kept 12 and unlocked 9 it stays 12;
  // unlocked 40 gives 31; both 0 give 1.
  furthest = std::clamp(std::max(furthest, game.unlocked_level), 1, COLLECTION_PROGRESS_MAX_LEVEL);
  // Read again: another run may have kept another collection's progress since.
  CollectionProgress progress = load_collection_progress();
  // Only this collection's entry is replaced; every other entry from the fresh read is written
  // back as read.
  progress[collection_run.collection.content_hash] = collection_run.furthest;
  save_collection_progress(progress);
}
