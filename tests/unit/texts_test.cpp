// Text table: reading the file and the rule that decides which lines are formats.
#include <allegro5/allegro_font.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "allegro_env.h"
#include "app/texts.h"
#include "core/board.h"
#include "core/game_state.h"
#include "screens/play_loop.h"

namespace {

namespace fs = std::filesystem;

// Each test starts from an empty GameState, so text lines read by one test never show up in
// another; the file name carries the test's name, so no two tests share a file.
class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = GameState{};
    path_ = (fs::temp_directory_path() /
             (std::string("brumlaki_texts_") +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt"))
                .string();
  }
  // std::remove only returns an error when the file is already gone, which the missing-file test
  // relies on.
  void TearDown() override { std::remove(path_.c_str()); }
  // Writes the bytes exactly as given, with no line-end translation, then reads them into
  // game.text_lines.
  void read(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary) << bytes;
    read_text_lines(path_.c_str());
  }
  std::string path_;
};

TEST_F(TextFileTest, CrLfLinesLoseTheCarriageReturn) {
  // The two CR LF pairs in a row must give an empty second line, not a line holding a stray
  // carriage return.
  read("first\r\n\r\nthird line\r\n");
  EXPECT_EQ(game.text_lines[0], "first");
  EXPECT_EQ(game.text_lines[1], "");
  EXPECT_EQ(game.text_lines[2], "third line");
}

TEST_F(TextFileTest, ShortFileLeavesTheRestEmptyAndKeepsAnUnterminatedLastLine) {
  std::string file;
  // Indices 0 to 42 get "line k", and the unterminated 44th line lands at index 43.
  for (int k = 0; k < 43; ++k) file += "line " + std::to_string(k) + "\n";
  file += "Speed: %d";  // line 44, no line end
  read(file);
  EXPECT_EQ(game.text_lines[42], "line 42");
  EXPECT_EQ(game.text_lines[43], "Speed: %d");
  for (int k = 44; k < TEXT_LINE_COUNT; ++k) EXPECT_EQ(game.text_lines[k], "") << k;
}

// Sixty numbered lines: index 49 holding "49" shows the fiftieth line still lands in its slot.
TEST_F(TextFileTest, LinesAfterTheFiftiethAreIgnoredAndAMissingFileLeavesAllEmpty) {
  std::string file;
  for (int k = 0; k < 60; ++k) file += std::to_string(k) + "\n";
  read(file);
  EXPECT_EQ(game.text_lines[49], "49");

  // The reset is needed, or the sixty lines read just before would still fill the table.
  game = GameState{};
  std::remove(path_.c_str());
  read_text_lines(path_.c_str());
  for (const auto& line : game.text_lines) EXPECT_EQ(line, "");
}

TEST_F(TextFileTest, EmptyFileLeavesTheTextsEmptyAndDrawingThemHarmless) {
  read("");
  for (const auto& line : game.text_lines) EXPECT_EQ(line, "");

  // Allegro is started only here, because reading the file needs no drawing.
  start_allegro_headless();
  ASSERT_TRUE(al_init_font_addon());
  ALLEGRO_FONT* font = al_create_builtin_font();
  ASSERT_NE(font, nullptr);
  ALLEGRO_BITMAP* target = al_create_bitmap(WINDOW_WIDTH, WINDOW_HEIGHT);
  ASSERT_NE(target, nullptr);
  al_set_target_bitmap(target);
  al_clear_to_color(al_map_rgb(0, 0, 0));
  const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
  // Every slot is drawn both plain and with a number, and 12345 must not appear where the line is
  // empty.
  for (int k = 0; k < TEXT_LINE_COUNT; ++k) {
    draw_text_line(font, white, 10, 10, ALLEGRO_ALIGN_LEFT, k);
    draw_text_line_int(font, white, 10, 30, ALLEGRO_ALIGN_CENTRE, k, 12345);
  }
  // This 300 by 60 region covers both draw rows, y 10 and y 30, so any glyph drawn would change a
  // pixel from black.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 300; ++x) ASSERT_EQ(pixel_at(target, x, y), (Rgb{0, 0, 0})) << x << "," << y;

  // The HUD sizes its speed box by a text line: an empty one gives a box of no width.
  game.font_18 = game.font_22 = font;
  // A blank sheet of the smallest accepted size; draw_hud only has to return, and none of its
  // pixels are checked.
  game.sprite_sheet = al_create_bitmap(SHEET_MIN_WIDTH, SHEET_MIN_HEIGHT);
  game.current_level = 3;
  game.speed_level = 2;
  al_set_target_bitmap(target);
  draw_hud();

  // The target is cleared before the bitmaps are destroyed, and the globals are set to null, so
  // later tests never see freed pointers.
  al_set_target_bitmap(nullptr);
  al_destroy_bitmap(game.sprite_sheet);
  al_destroy_bitmap(target);
  al_destroy_font(font);
  game.sprite_sheet = nullptr;
  game.font_18 = game.font_22 = nullptr;
}

// A line gets the value only when it holds exactly one d or i conversion; the '-' flag and a width
// are allowed, and a "%%" then becomes one percent sign. '#', '*', a precision, a length modifier,
// a position and a very large width each make the line plain text, shown exactly as stored, with
// any "%%" kept doubled.
TEST(TextFormat, OnlyLinesWithOneIntegerConversionAreFormats) {
  const struct {
    std::string line;
    int value;
    std::string shown;
  } cases[] = {
      {"Level %d", 7, "Level 7"},
      {"Level %i", -3, "Level -3"},
      {"Pushes:%5d", 42, "Pushes:   42"},
      {"%-3d|", 4, "4  |"},
      {"100%% sure: %d", 1, "100% sure: 1"},
      // Plain lines and anything hostile are drawn exactly as stored.
      {"Save 100% of it", 1, "Save 100% of it"},
      {"no conversion %%", 1, "no conversion %%"},
      {"%s", 1, "%s"},
      {"%n", 1, "%n"},
      {"%d%d", 1, "%d%d"},
      {"%d %s", 1, "%d %s"},
      {"%ld", 1, "%ld"},
      {"%.3d", 1, "%.3d"},
      {std::string("%\0i", 3), 1, std::string("%\0i", 3)},  // printf would see a lone %
      {"%*d", 1, "%*d"},
      {"Level %#d", 1, "Level %#d"},
      {"%-#5d", 1, "%-#5d"},
      {"%1$d", 1, "%1$d"},
      {"%999999d", 1, "%999999d"},
      {"%x", 255, "%x"},
      {"trailing %", 1, "trailing %"},
      {"", 1, ""},
  };
  // The line is streamed with the failure, so a broken case can be told from the table.
  for (const auto& c : cases) EXPECT_EQ(format_text_line(c.line, c.value), c.shown) << c.line;
}

}  // namespace
