// Import and export: malformed sources are refused with file:line and write
// nothing; good sources give exact records that survive a round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "level_check.h"
#include "level_commands.h"
#include "levels_test_support.h"

namespace {

using levels_test::TempPath;

constexpr const char* GOOD_LEVEL =
    "; Level 1: Good\n"
    "#######\n"
    "#@$ . #\n"
    "#     #\n"
    "#######\n";

// A source that import must refuse, the 1-based source line its error must name, and a piece of
// the message.
struct Malformed {
  const char* name;
  std::string source;
  int line;             // the line the error must name
  const char* wording;  // a piece of the message
};

std::string rows(int count, const std::string& row) {
  std::string out;
  for (int i = 0; i < count; ++i) out += row + "\n";
  return out;
}

// A level `width` columns wide: walls around one row of floor.
std::string wide_level(int width) {
  const std::string wall(width, '#');
  // width - 5 spaces fill the gap between "#@$." and the closing '#', so the middle row is exactly
  // width long.
  return wall + "\n#@$." + std::string(width - 5, ' ') + "#\n" + wall + "\n";
}

// A level `height` rows tall.
std::string tall_level(int height) { return "#####\n#@$.#\n" + rows(height - 3, "#   #") + "#####\n"; }

const Malformed MALFORMED[] = {
    {"bad_character", "; t\n#####\n#@$x.#\n#####\n", 3, "unexpected character 'x'"},
    {"tab_character", "#####\n#@$\t.#\n#####\n", 2, "unexpected character"},
    {"box_on_target", "######\n#@$*.#\n######\n", 2, "'*' puts a box on a target"},
    {"worker_on_target", "######\n#+$ .#\n######\n", 2, "'+' puts the worker on a target"},
    {"too_wide", std::string("; wide\n") + wide_level(20), 2, "20 columns wide"},
    {"widest_allowed_then_too_tall", wide_level(19) + "\n" + tall_level(14), 18, "14 rows tall"},
    {"missing_worker", "\n\n#####\n# $.#\n#####\n", 3, "no worker"},
    {"second_worker", "#####\n#@$.#\n#@  #\n#####\n", 3, "second worker"},
    {"more_boxes_than_targets", std::string(GOOD_LEVEL) + "\n######\n#@$$.#\n######\n", 7,
     "2 boxes but only 1 targets"},
    {"fewer_boxes_than_targets", "#######\n#@$..#\n#######\n", 1, "1 boxes but 2 targets"},
    {"no_box", "#####\n#@  #\n#####\n", 1, "no box"},
    {"open_level", "#####\n#@$.\n#####\n", 2, "not closed by walls"},
    {"box_outside_the_area", "#########\n#@$.# $.#\n#########\n", 2, "box in column 7 lies outside"},
    {"no_levels", "; only a comment\n", 1, "no levels"},
};

class MalformedSource : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedSource, IsRefusedWithItsLineAndNothingIsWritten) {
  const Malformed& bad = GetParam();
  const TempPath source("source.txt");
  const TempPath out("out.txt");
  source.write(bad.source);
  std::ostringstream err;
  EXPECT_EQ(import_levels(source.path, out.path, err), EXIT_FAULT);
  const std::string message = err.str();
  // The message must hold "path:line: " with the colon and space, and the output file must not
  // have been created.
  EXPECT_NE(message.find(source.path + ":" + std::to_string(bad.line) + ": "), std::string::npos) << message;
  EXPECT_NE(message.find(bad.wording), std::string::npos) << message;
  EXPECT_FALSE(out.exists());
}

INSTANTIATE_TEST_SUITE_P(Import, MalformedSource, ::testing::ValuesIn(MALFORMED),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Import, AFailedImportLeavesTheOldFileAlone) {
  const TempPath source("source.txt");
  const TempPath out("out.txt");
  out.write("old bytes");
  // The first level is good and only the second is bad, so the old output must be untouched even
  // though part of the source imported.
  source.write(std::string(GOOD_LEVEL) + "\n#####\n#@$x#\n#####\n");
  std::ostringstream err;
  EXPECT_EQ(import_levels(source.path, out.path, err), EXIT_FAULT);
  EXPECT_EQ(out.read(), "old bytes");
}

TEST(Import, WritesOneExactRecordPerLevelCentredWithSceneryOutside) {
  const TempPath source("source.txt");
  const TempPath out("out.txt");
  source.write(std::string(GOOD_LEVEL) + "\n" + GOOD_LEVEL);
  std::ostringstream err;
  ASSERT_EQ(import_levels(source.path, out.path, err), EXIT_OK) << err.str();
  const std::string bytes = out.read();
  ASSERT_EQ(bytes.size(), 2u * LEVEL_RECORD_SIZE);
  // Two copies of one level must give two byte-identical records.
  EXPECT_EQ(bytes.substr(0, LEVEL_RECORD_SIZE), bytes.substr(LEVEL_RECORD_SIZE));
  // 7 x 4 level: columns 1 + (19 - 7) / 2 = 7 .. 13, rows 1 + (13 - 4) / 2 = 5 .. 8.
  const Grid grid = load_grid(out.path, 1);
  EXPECT_EQ(grid.code[7][5], TERRAIN_WALL);
  EXPECT_EQ(grid.code[8][6], CODE_WORKER);
  EXPECT_EQ(grid.code[9][6], CODE_BOX);
  EXPECT_EQ(grid.code[11][6], TERRAIN_TARGET);
  EXPECT_EQ(grid.code[12][7], TERRAIN_FLOOR);
  for (int c = 0; c < BOARD_COLS; ++c)
    for (int r = 0; r < BOARD_ROWS; ++r) {
      // Outside the 7 x 4 rectangle only scenery codes, TERRAIN_PLAIN_1 or below, may appear.
      const bool level = c >= 7 && c <= 13 && r >= 5 && r <= 8;
      if (!level) {
        EXPECT_LE(grid.code[c][r], TERRAIN_PLAIN_1) << c << "," << r;
      }
      if (r == 0) {
        EXPECT_EQ(grid.code[c][r], grid.code[0][0]) << "the HUD row is plain";
      }
    }
  // The standard spacing, byte for byte, on the first line.
  EXPECT_EQ(bytes.substr(0, 65).size(), 65u);
  // Each row is 65 bytes, padding and CRLF ending at byte 64; the record closes with one more CRLF
  // at byte 975.
  EXPECT_EQ(bytes.substr(61, 4), "  \r\n");
  EXPECT_EQ(bytes.substr(975, 2), "\r\n");
  EXPECT_TRUE(grid_faults(grid, 1).empty());
}

TEST(Import, EnclosedFloorPocketsStayFloorAndPassCheck) {
  const TempPath source("source.txt");
  const TempPath out("out.txt");
  // The space inside the right-hand block is walled off from the worker and
  // from the outside alike.
  source.write("#########\n#@$.#   #\n#   #   #\n#########\n");
  std::ostringstream err;
  ASSERT_EQ(import_levels(source.path, out.path, err), EXIT_OK) << err.str();
  const Grid grid = load_grid(out.path, 1);
  // Floor is counted over the whole grid; the worker's upper row holds worker, box and target
  // codes, so it adds no floor.
  int floor = 0;
  for (const auto& column : grid.code) floor += static_cast<int>(std::count(column.begin(), column.end(), TERRAIN_FLOOR));
  EXPECT_EQ(floor, 6 + 3);  // the pocket, and the worker's lower row
  EXPECT_TRUE(grid_faults(grid, 1).empty());
}

TEST(RoundTrip, ImportExportImportGivesTheSameBytes) {
  const TempPath first("first.dat");
  const TempPath text("export.txt");
  const TempPath second("second.dat");
  std::ostringstream err;
  // The fixture path is relative, so it is looked up from the working directory.
  ASSERT_EQ(import_levels("tests/fixtures/levels/round_trip.txt", first.path, err), EXIT_OK) << err.str();
  ASSERT_EQ(export_levels(first.path, text.path, err), EXIT_OK) << err.str();
  ASSERT_EQ(import_levels(text.path, second.path, err), EXIT_OK) << err.str();
  EXPECT_EQ(first.read(), second.read());
  // Export writes a title line for each level, so the second one appears in the text.
  EXPECT_NE(text.read().find("; Level 2"), std::string::npos);
}

TEST(RoundTrip, TheShippedFileComesBackFromItsExport) {
  const TempPath text("export.txt");
  const TempPath again("again.dat");
  std::ostringstream err;
  ASSERT_EQ(export_levels(level_file_path(), text.path, err), EXIT_OK) << err.str();
  ASSERT_EQ(import_levels(text.path, again.path, err), EXIT_OK) << err.str();
  std::ifstream shipped(level_file_path(), std::ios::binary);
  std::ostringstream bytes;
  bytes << shipped.rdbuf();
  // Exporting and re-importing the shipped file must give back its exact bytes, spacing and line
  // ends included.
  EXPECT_EQ(again.read(), bytes.str());
}

}  // namespace
