// Reading, improving and writing the best results file.
#include "persist/level_records.h"

#include <sstream>

#include "core/game_paths.h"
#include "persist/atomic_file.h"
#include "persist/player_folder.h"
#include "persist/stored_text.h"

namespace {

// These are the only letters valid_steps lets a stored solution hold.
constexpr const char* STEP_LETTERS = "PLGD";

// The records of this run's file as last read or written; unset until asked.
std::optional<LevelRecords> known;

// A count as the game writes it: decimal digits without sign or leading
// zero, within 1..limit.
bool parse_count(const std::string& word, int limit, int& count) {
  // Nine digits at most keep the value below 10^9, well inside long long. A leading zero rejects
  // "0" and "007" alike, so the smallest count is 1.
  if (word.empty() || word.size() > 9 || word[0] == '0') return false;
  long long value = 0;
  for (char ch : word) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + (ch - '0');
  }
  // An out-of-range count rejects the line rather than being clamped. Example: pushes "10000001"
  // is one above LEVEL_RECORD_MAX_PUSHES, so that line is skipped.
  if (value > limit) return false;
  count = static_cast<int>(value);
  return true;
}

bool valid_steps(const std::string& steps) {
  // The steps must be non-empty, at most LEVEL_RECORD_MAX_STEPS long and made only of
  // STEP_LETTERS.
  return !steps.empty() && static_cast<int>(steps.size()) <= LEVEL_RECORD_MAX_STEPS &&
         steps.find_first_not_of(STEP_LETTERS) == std::string::npos;
}

bool valid_record(const LevelRecord& record) {
  return record.pushes >= 1 && record.pushes <= LEVEL_RECORD_MAX_PUSHES && valid_steps(record.steps);
}

const LevelRecords& records_known() {
  // Only the first call reads the file. keep_level_record replaces `known` after each keep, so
  // later lookups see the new record without reading again.
  if (!known) {
    const std::string& path = game_paths().level_records;
    known = path.empty() ? LevelRecords{} : load_level_records_from(path);
  }
  return *known;
}

}  // namespace

bool record_improves(const LevelRecord& candidate, const std::optional<LevelRecord>& kept) {
  if (!kept) return true;
  // Pushes decide first and steps only break a tie. Against a kept 30 pushes in 200 steps, 30/180
  // and 29/500 improve, but 30/200 does not: an equal solve never replaces.
  if (candidate.pushes != kept->pushes) return candidate.pushes < kept->pushes;
  return candidate.steps.size() < kept->steps.size();
}

std::string level_records_text(const LevelRecords& records) {
  std::string text = std::string(LEVEL_RECORDS_HEADER) + "\n";
  for (const auto& [key, record] : records) {
    text += hex_key(key);
    // The step count is redundant with the steps, but the parser requires it to match, so a
    // truncated line is caught.
    text += " " + std::to_string(record.pushes) + " " + std::to_string(record.steps.size()) + " " +
            record.steps + "\n";
  }
  return text;
}

LevelRecords parse_level_records(const std::string& text) {
  LevelRecords records;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != LEVEL_RECORDS_HEADER) return records;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key_word, pushes_word, count_word, steps, extra;
    // A line must have exactly four words; a fifth word rejects it.
    if (!(words >> key_word >> pushes_word >> count_word >> steps) || (words >> extra)) continue;
    std::uint64_t key = 0;
    int step_count = 0;
    LevelRecord record;
    record.steps = steps;
    // A line must pass every check here. Example: "<key> 12 5 PLGDL" is kept, while "<key> 12 6
    // PLGDL" fails the count check and is skipped.
    if (!parse_hex_key(key_word, key) || !parse_count(pushes_word, LEVEL_RECORD_MAX_PUSHES, record.pushes) ||
        !parse_count(count_word, LEVEL_RECORD_MAX_STEPS, step_count) ||
        step_count != static_cast<int>(steps.size()) || !valid_record(record))
      continue;
    // Two lines for one level: the better one stands.
    const auto kept = records.find(key);
    // Of two lines for one key, the later one wins only if it improves; an equal one leaves the
    // first.
    if (kept == records.end() || record_improves(record, kept->second)) records[key] = std::move(record);
  }
  return records;
}

LevelRecords load_level_records_from(const std::string& path) {
  const std::optional<std::string> text = read_stored_text(path, LEVEL_RECORDS_MAX_BYTES);
  // When read_stored_text gives nothing, there are no records.
  return text ? parse_level_records(*text) : LevelRecords{};
}

bool save_level_records_to(const std::string& path, const LevelRecords& records, std::string* problem) {
  return replace_stored_file(path.c_str(), level_records_text(records), problem);
}

RecordOutcome keep_level_record(std::uint64_t key, const LevelRecord& solve) {
  const GamePaths& paths = game_paths();
  // Read again: another run may have kept records since this one read them.
  LevelRecords records = paths.level_records.empty() ? LevelRecords{} : load_level_records_from(paths.level_records);
  const auto kept = records.find(key);
  std::optional<LevelRecord> before;
  if (kept != records.end()) before = kept->second;
  // A solve that breaks the file's own rules is never stored, since the next read would drop it
  // anyway. The outcome is then the kept record, or the solve itself when none exists, with
  // improved false.
  if (!valid_record(solve) || !record_improves(solve, before)) {
    known = std::move(records);
    return {before.value_or(solve), false};
  }
  records[key] = solve;
  std::string problem;
  // A failed write is only reported. `known` and the outcome still carry the new record, so this
  // run shows it although the file kept its old contents.
  if (!prepare_player_folder(paths.level_records, paths.player_data_folder, "XDG_DATA_HOME", problem) ||
      !save_level_records_to(paths.level_records, records, &problem))
    report_unsaved(paths.level_records.empty() ? LEVEL_RECORDS_NAME : paths.level_records.c_str(), problem);
  known = std::move(records);
  return {solve, true};
}

std::optional<LevelRecord> find_level_record(std::uint64_t key) {
  // Reads through the cache, so no disk read happens after the first call.
  const LevelRecords& records = records_known();
  const auto kept = records.find(key);
  if (kept == records.end()) return std::nullopt;
  return kept->second;
}
