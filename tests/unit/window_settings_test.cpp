// The window settings file: round trip, and damaged or hostile contents that
// must give the designed window instead of one nobody can use.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <fstream>

#include "core/game_state.h"
#include "persist/window_settings.h"

namespace {

namespace fs = std::filesystem;

// One settings text with the width, height and fullscreen flag expected from parsing it.
struct SettingsCase {
  const char* text;
  int width, height, fullscreen;
};

class ParseWindowSettings : public ::testing::TestWithParam<SettingsCase> {};

// A text is either accepted whole or replaced whole by the defaults 1020, 710, 0; no case keeps
// part of its values.
TEST_P(ParseWindowSettings, GivesTheValuesOrTheDefaults) {
  const SettingsCase& c = GetParam();
  const WindowSettings s = parse_window_settings(c.text);
  EXPECT_EQ(s.width, c.width) << c.text;
  EXPECT_EQ(s.height, c.height) << c.text;
  EXPECT_EQ(s.fullscreen, c.fullscreen) << c.text;
}

// Accepted texts hold exactly three whole numbers separated by whitespace, with leading and
// trailing whitespace allowed. Each text that fails any check falls back to the defaults,
// including sizes outside the usable range and numbers too large to fit.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseWindowSettings,
    ::testing::Values(SettingsCase{"1530 1065 0\n", 1530, 1065, 0},
                      SettingsCase{"1530 1065 1", 1530, 1065, 1},
                      SettingsCase{"  800\t600  0 \r\n", 800, 600, 0},
                      SettingsCase{"", 1020, 710, 0},                    // empty
                      SettingsCase{"1530 1065", 1020, 710, 0},           // a field missing
                      SettingsCase{"1530 1065 0 7", 1020, 710, 0},       // trailing junk
                      SettingsCase{"1530 1065 2", 1020, 710, 0},         // fullscreen not 0/1
                      SettingsCase{"10 10 0", 1020, 710, 0},             // too small to use
                      SettingsCase{"99999 1065 0", 1020, 710, 0},        // larger than any screen
                      SettingsCase{"-1020 710 0", 1020, 710, 0},
                      SettingsCase{"99999999999999 710 0", 1020, 710, 0},  // overflow
                      SettingsCase{"1530.5 1065 0", 1020, 710, 0},
                      SettingsCase{"%s%n 710 0", 1020, 710, 0}));

class WindowSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps parallel runs apart, and removing the folder first
    // clears whatever an earlier run left behind.
    folder = fs::temp_directory_path() / ("brumlaki-window-settings-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = (folder / "okno.txt").string();
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
  std::string path;
};

TEST_F(WindowSettingsFile, SaveThenLoadRestoresTheWindow) {
  game.window_width = 1400;
  game.window_height = 900;
  game.window_fullscreen = 1;
  ASSERT_TRUE(save_window_settings(path.c_str()));
  // Zeroing the fields means the checks below can only pass if loading sets them.
  game.window_width = game.window_height = game.window_fullscreen = 0;
  load_window_settings(path.c_str());
  EXPECT_EQ(game.window_width, 1400);
  EXPECT_EQ(game.window_height, 900);
  EXPECT_EQ(game.window_fullscreen, 1);
  // After saving, no file named path plus ".tmp" is left behind.
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(WindowSettingsFile, MissingOrOversizedFileGivesTheDefaultWindow) {
  // The 5 is set so that only loading can bring back the default width when the file does not
  // exist.
  game.window_width = 5;
  load_window_settings(path.c_str());
  EXPECT_EQ(game.window_width, WINDOW_WIDTH);
  EXPECT_EQ(game.window_height, WINDOW_HEIGHT);
  EXPECT_EQ(game.window_fullscreen, 0);

  // The text would parse, since trailing spaces are allowed, but the 100 extra spaces make the
  // file too large, so it is rejected for its size alone.
  std::ofstream(path) << "1530 1065 0" << std::string(100, ' ');
  load_window_settings(path.c_str());
  EXPECT_EQ(game.window_width, WINDOW_WIDTH);
}

}  // namespace
