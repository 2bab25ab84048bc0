// The player's best result of every level solved: the fewest pushes, the
// steps of that solution and the solution itself, to be watched again. One
// text file beside the progress file holds the designed levels' records and
// every collection's, each under its level key (core/level_key.h).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

constexpr const char* LEVEL_RECORDS_HEADER = "brumlaki records 1";
// A file larger than this is no file the game wrote; it reads as empty.
constexpr long long LEVEL_RECORDS_MAX_BYTES = 32ll << 20;
// Longest solution kept; a longer one is not worth a record, and a line
// claiming one comes from a damaged file.
constexpr int LEVEL_RECORD_MAX_STEPS = 100'000;
// Largest push count kept: the counter counts taken-back pushes too.
constexpr int LEVEL_RECORD_MAX_PUSHES = 10'000'000;

struct LevelRecord {
  int pushes = 0;     // the push counter when the level was solved; 1..LEVEL_RECORD_MAX_PUSHES
  std::string steps;  // the solution's steps from the start, one letter each: P L G D
  bool operator==(const LevelRecord& other) const { return pushes == other.pushes && steps == other.steps; }
};

using LevelRecords = std::map<std::uint64_t, LevelRecord>;  // by level key

// True when `candidate` beats `kept`: fewer pushes, or as many in fewer
// steps. Anything beats no record; a record only ever improves.
bool record_improves(const LevelRecord& candidate, const std::optional<LevelRecord>& kept);

// The file's text: the header line, then one line per level,
// "<key as 16 hex digits> <pushes> <step count> <steps>".
std::string level_records_text(const LevelRecords& records);
// Reads such text. A damaged file is anybody's: a line that is not a record
// the game could have written is skipped, and text without the header gives
// no records.
LevelRecords parse_level_records(const std::string& text);

// The file at `path` (no records when missing, unreadable or oversized), and
// its atomic replacement; false, with `problem` saying why, when the stored
// file was not replaced.
LevelRecords load_level_records_from(const std::string& path);
bool save_level_records_to(const std::string& path, const LevelRecords& records,
                           std::string* problem = nullptr);

// What keeping a solve did, for the level-complete panel.
struct RecordOutcome {
  LevelRecord best;   // the record now kept: this solve's when it improved
  bool improved;      // this solve set the record (the first solve of a level does)
};

// The level-complete screen calls it once per solve: reads the file again
// (another run may have kept records since), keeps `solve` under `key` when
// it improves, and writes the file only then. A failed write is reported on
// stderr; the outcome still tells what this solve was worth.
RecordOutcome keep_level_record(std::uint64_t key, const LevelRecord& solve);

// The record kept under `key` in this run's file, read when first asked and
// after each keep; the level-select screen asks for the level it previews.
std::optional<LevelRecord> find_level_record(std::uint64_t key);
