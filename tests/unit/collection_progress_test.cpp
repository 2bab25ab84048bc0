// Playing a collection: its parts of 30, and the file that keeps each
// collection's furthest level per part (round trips, damaged text).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/collection_run.h"
#include "core/game_state.h"
#include "persist/collection_progress.h"

namespace {

namespace fs = std::filesystem;

// One row of the part table: a collection size and a part index, with what each helper must return
// for them. Parts are counted from 0, while level numbers within a part start at 1.
struct PartCase {
  const char* name;
  int level_total, part;
  int parts, size, next;  // part_count, part_size, next_part
  int first_index;        // collection_index of level 1, -1 when the part has none
  int last_index;         // collection_index of the part's last level
};

class PartArithmetic : public ::testing::TestWithParam<PartCase> {};

TEST_P(PartArithmetic, SplitsIntoPartsOf30) {
  const PartCase& c = GetParam();
  EXPECT_EQ(part_count(c.level_total), c.parts);
  EXPECT_EQ(part_size(c.level_total, c.part), c.size);
  EXPECT_EQ(next_part(c.level_total, c.part), c.next);
  EXPECT_EQ(collection_index(c.level_total, c.part, 1), c.first_index);
  // An empty part has size 0, so its last level number is 0, which must give -1 like any
  // out-of-range number; last_index is ignored then.
  EXPECT_EQ(collection_index(c.level_total, c.part, c.size), c.size > 0 ? c.last_index : -1);
  // Never a level past the part, nor number 0.
  EXPECT_EQ(collection_index(c.level_total, c.part, c.size + 1), -1);
  EXPECT_EQ(collection_index(c.level_total, c.part, 0), -1);
}

// Worked case: 65 levels make 3 parts of 30, 30 and 5. Part 2 holds indexes 60 to 64, and its next
// part wraps to 0. The expected next part is always (part + 1) modulo the part count, even out of
// range: part 3 of 65 gives 1 and part -1 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Parts, PartArithmetic,
    ::testing::Values(PartCase{"one_level", 1, 0, 1, 1, 0, 0, 0},
                      PartCase{"exactly_30", 30, 0, 1, 30, 0, 0, 29},
                      PartCase{"31_first_part", 31, 0, 2, 30, 1, 0, 29},
                      PartCase{"31_last_part_of_one", 31, 1, 2, 1, 0, 30, 30},
                      PartCase{"65_middle", 65, 1, 3, 30, 2, 30, 59},
                      PartCase{"65_last_wraps", 65, 2, 3, 5, 0, 60, 64},
                      PartCase{"90_last_full", 90, 2, 3, 30, 0, 60, 89},
                      PartCase{"part_past_the_end", 65, 3, 3, 0, 1, -1, -1},
                      PartCase{"negative_part", 65, -1, 3, 0, 0, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the progress file -------------------------------------------------------

struct ParseCase {
  const char* name;
  std::string text;
  CollectionProgress expected;
};

class ProgressText : public ::testing::TestWithParam<ParseCase> {};

// Each case's text goes straight to the parser with no file involved. The result is compared
// whole, keys and per-part level lists alike.
TEST_P(ProgressText, ReadsWhatTheGameWritesAndNothingElse) {
  EXPECT_EQ(parse_collection_progress(GetParam().text), GetParam().expected);
}

// The header line must come first. With no header, with another number after the words, or with
// any bytes before it, the parser returns nothing at all.
const std::string H = "brumlaki collections 1\n";

// levels_clamped cuts 9999 down to 31. In bad_lines_skipped each of these lines is dropped: a
// short key, an uppercase key, a negative count, a trailing word, a key with no count, and a count
// of 12345. Only the last line survives.
INSTANTIATE_TEST_SUITE_P(
    Files, ProgressText,
    ::testing::Values(
        ParseCase{"two_collections", H + "00000000000000ff 31 4\n0123456789abcdef 2\n",
                  {{0xff, {31, 4}}, {0x0123456789abcdefull, {2}}}},
        ParseCase{"empty", "", {}},
        ParseCase{"no_header", "00000000000000ff 3\n", {}},
        ParseCase{"other_version", "brumlaki collections 2\n00000000000000ff 3\n", {}},
        ParseCase{"levels_clamped", H + "00000000000000ff 9999 0\n", {{0xff, {31, 0}}}},
        ParseCase{"bad_lines_skipped",
                  H + "xyz 3\n00000000000000FF 3\n0ff 3\n00000000000000ff -1\n00000000000000ff 3 x\n"
                      "00000000000000ff\n00000000000000fe 12345\n0000000000000001 5\n",
                  {{1, {5}}}},
        ParseCase{"crlf_line_ends", H + "00000000000000ff 3\r\n", {{0xff, {3}}}},
        ParseCase{"binary_junk", std::string("\0\xff\x01\n", 4) + H, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CollectionProgressFile, RoundTripsThroughTheFileAndAMissingFileIsEmpty) {
  // The folder is named with the process id, so test runs that overlap use separate files.
  const fs::path folder = fs::temp_directory_path() / ("brumlaki-collections-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string path = (folder / "collections.txt").string();
  // Loading from a path that does not exist yet returns an empty result instead of failing.
  EXPECT_TRUE(load_collection_progress_from(path).empty());

  CollectionProgress progress{{0xfedcba9876543210ull, {31, 31, 7}}, {3, {1}}};
  std::string problem;
  ASSERT_TRUE(save_collection_progress_to(path, progress, &problem)) << problem;
  EXPECT_EQ(load_collection_progress_from(path), progress);
  // A successful save must leave no file named with .tmp beside the saved file.
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  // A file far larger than the game writes is none of its own.
  {
    std::ofstream big(path, std::ios::binary);
    // The header plus COLLECTION_PROGRESS_MAX_BYTES spaces is just over the size limit. The load
    // must refuse the whole file even though its header is valid.
    big << H << std::string(COLLECTION_PROGRESS_MAX_BYTES, ' ');
  }
  EXPECT_TRUE(load_collection_progress_from(path).empty());
  // A folder where the file should be reads as empty, too.
  fs::remove(path);
  // A directory at the file's path must also load as empty, without throwing.
  fs::create_directory(path);
  EXPECT_TRUE(load_collection_progress_from(path).empty());
  fs::remove_all(folder);
}

}  // namespace
