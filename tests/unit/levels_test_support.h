// Helpers shared by the level-tool tests: temporary files and small levels.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/level_text.h"
#include "level_grid.h"
#include "core/solver.h"

namespace levels_test {

// A path in the temp folder unique to the running test; removed on destruction.
struct TempPath {
  std::string path;
  explicit TempPath(const std::string& suffix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& ch : name)
      if (ch == '/') ch = '_';
    path = (std::filesystem::temp_directory_path() / ("brumlaki_" + name + "_" + suffix)).string();
    std::filesystem::remove(path);
  }
  ~TempPath() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  void write(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
  std::string read() const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  bool exists() const { return std::filesystem::exists(path); }
};

// The puzzle of a single level written in the notation.
inline Puzzle puzzle_of(const std::string& text) {
  const std::vector<LevelText> levels = parse_levels(text, "test");
  return puzzle_from_grid(place_level(levels.at(0), "test"));
}

}  // namespace levels_test
