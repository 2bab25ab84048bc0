// Reading a collection of 10,000 levels from a file, as the game opens one:
// time per read, and the memory the collection holds afterwards.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/collection.h"

namespace {

// The file holds this many levels, and each timed read parses all of them.
constexpr int BENCH_COLLECTION_LEVELS = 10000;

// A room of its own size with boxes, targets and a few inner walls; every
// seventh is taller than wide, so it is turned.
std::string made_level(std::mt19937& random, int number) {
  // Every seventh level swaps its sides and then grows to at least two rows more than its width.
  // Old width 6 and height 13 become width 13 and height max(6, 15) = 15. The comma keeps both
  // steps under the if.
  const bool tall = number % 7 == 0;
  int width = 6 + static_cast<int>(random() % 14);   // 6..19
  int height = 5 + static_cast<int>(random() % 9);   // 5..13
  if (tall) std::swap(width, height), height = std::max(height, width + 2);
  // Each cell starts as floor ('-'). The loop below walls the border and about one inner cell in
  // nine.
  std::vector<std::string> rows(height, std::string(width, '-'));
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      if (r == 0 || c == 0 || r == height - 1 || c == width - 1 || random() % 9 == 0) rows[r][c] = '#';
  // The worker always stands at (1,1), over any inner wall drawn there.
  rows[1][1] = '@';
  const int boxes = 1 + static_cast<int>(random() % 4);
  for (int k = 0; k < boxes; ++k) {
    // Boxes fill column 2 downward from row 2 and wrap into the next column after height-3 rows.
    // With height 5, k = 0..3 go to (2,2), (3,2), (2,3), (3,3). The first box is '*', on its own
    // target. Each other box gets a '.' on the second-to-last row.
    rows[2 + k % (height - 3)][2 + k / (height - 3)] = k == 0 ? '*' : '$';
    if (k > 0) rows[height - 2][width - 2 - k] = '.';
  }
  // The ';' line names the level. The blank line returned below separates it from the next one.
  std::string text = "; Made level " + std::to_string(number) + "\n";
  for (const std::string& row : rows) text += row + "\n";
  return text + "\n";
}

const std::string& collection_path() {
  // The static lambda writes the file once, on the first call. The fixed seed makes every run
  // write the same levels, and trunc replaces an earlier file.
  static const std::string path = [] {
    const std::string file = (std::filesystem::temp_directory_path() / "brumlaki-bench-collection.txt").string();
    std::mt19937 random(18);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (int k = 1; k <= BENCH_COLLECTION_LEVELS; ++k) out << made_level(random, k);
    return file;
  }();
  return path;
}

void read_collection_of_10000_levels(benchmark::State& state) {
  const std::string& path = collection_path();
  Collection collection;
  // Each iteration replaces the collection, so the measurements below see only the last read.
  for (auto _ : state) {
    collection = read_collection(path);
    benchmark::DoNotOptimize(collection.levels.data());
  }
  // Only the vectors' capacity and the titles' capacity are counted. Heap memory held by other
  // members of the elements is not counted.
  std::size_t held = collection.levels.capacity() * sizeof(CollectionLevel) +
                     collection.left_out.capacity() * sizeof(LeftOutLevel);
  for (const CollectionLevel& level : collection.levels) held += level.title.capacity();
  // Played levels plus left-out levels gives every level the file held.
  state.counters["levels"] = static_cast<double>(collection.levels.size() + collection.left_out.size());
  state.counters["played"] = static_cast<double>(collection.levels.size());
  // One MB here is 1 << 20 bytes.
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
  state.counters["held_MB"] = static_cast<double>(held) / (1 << 20);
}

}  // namespace

// Results are shown in milliseconds.
BENCHMARK(read_collection_of_10000_levels)->Unit(benchmark::kMillisecond);
