// Progress file: the stored bytes, round trips, damaged and missing files,
// the plain copy's lifetime and saves that must leave the old file alone
// (on a full disk, in a read-only folder, at every step that can fail).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <locale>
#include <set>
#include <string>

#include "core/game_paths.h"
#include "core/game_state.h"
#include "persist/atomic_file.h"
#include "persist/progress.h"
#include "persist/window_settings.h"

namespace {

namespace fs = std::filesystem;

struct Progress {
  float step_delay;
  int speed_level, sound_muted, unlocked_level, solved_count;
};

void set_progress(const Progress& p) {
  game.step_delay = p.step_delay;
  game.speed_level = p.speed_level;
  game.sound_muted = p.sound_muted;
  game.unlocked_level = p.unlocked_level;
  game.solved_count = p.solved_count;
}

// Compares exactly: a float that does not come back bit for bit is a fault.
void expect_progress(const Progress& p, const std::string& context) {
  EXPECT_EQ(game.step_delay, p.step_delay) << context;
  EXPECT_EQ(game.speed_level, p.speed_level) << context;
  EXPECT_EQ(game.sound_muted, p.sound_muted) << context;
  EXPECT_EQ(game.unlocked_level, p.unlocked_level) << context;
  EXPECT_EQ(game.solved_count, p.solved_count) << context;
}

constexpr Progress DEFAULTS{0.002f, 2, 0, 1, 1};
constexpr Progress ALL_ZERO{0.0f, 0, 0, 0, 0};
// What a load over ALL_ZERO gives when not one item parses: every field
// stays 0 but the speed, which 0 is no level of and so becomes the default.
constexpr Progress NOTHING_PARSED{0.0f, 2, 0, 0, 0};

// Written here by hand rather than with the game's scrambler, so a fault in
// that one cannot hide in both sides of a test.
std::string scramble(const std::string& plain) {
  std::string out;
  for (size_t i = 0; i < plain.size(); ++i)
    out += static_cast<char>((static_cast<unsigned char>(plain[i]) + i) % 256);
  return out;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A save to the designed layout, media/dane.txt through xh.txt: the paths
// every test here has, as no run has decided others.
bool save_in_media(std::string* problem = nullptr) {
  return save_progress_to(game_paths().progress_file.c_str(), game_paths().progress_plain.c_str(),
                          problem);
}

// Every test runs in a fresh folder of its own with a media/ inside, so the
// game's relative paths land there and never on the repository's files.
class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = GameState{};
    old_cwd_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("brumlaki_progress_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "media");
    fs::current_path(dir_);
    // As large as the shipped level file: 30 levels, level_count 31.
    write_file(LEVELS, std::string(SHIPPED_LEVEL_BYTES, ' '));
  }
  void TearDown() override {
    inject_store_fault(StoreFault::none);
    fs::current_path(old_cwd_);
    fs::remove_all(dir_);
  }

  // Every entry under the test folder, relative to it, but the level file.
  std::set<std::string> listing() const {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
      names.insert(fs::relative(entry.path(), dir_).string());
    names.erase(LEVELS);
    return names;
  }

  static constexpr const char* LEVELS = "media/mapy30.txt";
  static constexpr size_t SHIPPED_LEVEL_BYTES = 977 * 30;

  const fs::path stored_ = "media/dane.txt";
  const fs::path plain_ = "xh.txt";
  fs::path old_cwd_, dir_;
};

TEST_F(ProgressTest, DefaultsAreStoredAsTheKnownBytesWithNothingAround) {
  set_progress(DEFAULTS);
  EXPECT_EQ(progress_plain_text(), "0.002 2 0 1 1");
  save_progress();
  const unsigned char expected[] = {0x30, 0x2F, 0x32, 0x33, 0x36, 0x25, 0x38,
                                    0x27, 0x38, 0x29, 0x3B, 0x2B, 0x3D};
  EXPECT_EQ(read_file(stored_), std::string(std::begin(expected), std::end(expected)));
  EXPECT_EQ(listing(), (std::set<std::string>{"media", "media/dane.txt"}));
}

TEST_F(ProgressTest, PlainTextIsPrintfGeneralWithPlainIntegers) {
  const struct {
    Progress values;
    const char* text;
  } cases[] = {
      {{0.003f, 1, 0, 5, 4}, "0.003 1 0 5 4"},
      {{0.001f, 3, 1, 30, 29}, "0.001 3 1 30 29"},
      {{0.0f, 4, 0, 1, 0}, "0 4 0 1 0"},
      {{0.0025f, -3, -1, -20, 123456789}, "0.0025 -3 -1 -20 123456789"},
      {{1.5e-7f, 2, 0, 1, 1}, "1.5e-07 2 0 1 1"},
      {{1234567.0f, 2, 0, 1, 1}, "1.23457e+06 2 0 1 1"},
  };
  for (const auto& c : cases) {
    set_progress(c.values);
    EXPECT_EQ(progress_plain_text(), c.text);
  }
}

// A numeric punctuation with a decimal comma and digit grouping, as many
// desktop locales have.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(ProgressTest, GlobalLocaleChangesNeitherTheTextNorTheParse) {
  const std::locale before =
      std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  set_progress({0.001f, 3, 1, 1234, 7});
  const std::string text = progress_plain_text();
  save_progress();
  set_progress(ALL_ZERO);
  load_progress();
  std::locale::global(before);
  EXPECT_EQ(text, "0.001 3 1 1234 7");
  expect_progress({0.001f, 3, 1, 1234, 7}, "after load");
}

TEST_F(ProgressTest, EverySpeedSurvivesASaveAndALoad) {
  const Progress cases[] = {
      {0.003f, 1, 0, 1, 1}, {0.002f, 2, 1, 17, 16}, {0.001f, 3, 0, 30, 29}, {0.0f, 4, 1, 9, 30}};
  for (const auto& c : cases) {
    set_progress(c);
    const std::string text = progress_plain_text();
    save_progress();
    const std::string stored = read_file(stored_);
    EXPECT_EQ(stored, scramble(text));
    set_progress(ALL_ZERO);
    load_progress();
    expect_progress(c, text);
  }
  // The fastest speed stores its delay as the single character 0.
  EXPECT_EQ(unscramble_progress(read_file(stored_)).substr(0, 4), "0 4 ");
}

TEST_F(ProgressTest, ShortOrDamagedTextFillsWhatItCanAndZeroesTheFailingItem) {
  const struct {
    std::string plain;
    Progress loaded;
  } cases[] = {
      {"", NOTHING_PARSED},
      {"0.001 3 1", {0.001f, 3, 1, 0, 0}},
      {"0.002 2 x 5 5", {0.002f, 2, 0, 0, 0}},
      {"x 2 0 1 1", NOTHING_PARSED},
      {"   0.003\t1\n\n0  4 3", {0.003f, 1, 0, 4, 3}},
      {"0.001 3 0 7 6 and more", {0.001f, 3, 0, 7, 6}},
      {"0.002 2 0 99999999999 4", {0.002f, 2, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    write_file(stored_, scramble(c.plain));
    set_progress(ALL_ZERO);
    load_progress();
    expect_progress(c.loaded, "'" + c.plain + "'");
  }

  // Past the failing item the fields keep what they held before the load.
  write_file(stored_, scramble("0.001 3 1"));
  set_progress({0.003f, 1, 0, 12, 11});
  load_progress();
  expect_progress({0.001f, 3, 1, 0, 11}, "cut after the third value");
}

TEST_F(ProgressTest, StoredLineEndEndsTheLine) {
  std::string stored = scramble("0.001 3 1 7 6");
  stored[9] = '\n';  // the blank before the frontier level
  write_file(stored_, stored);
  set_progress(ALL_ZERO);
  load_progress();
  expect_progress({0.001f, 3, 1, 0, 0}, "line end at 9");

  write_file(stored_, "\n" + stored.substr(1));
  set_progress(ALL_ZERO);
  load_progress();
  expect_progress(NOTHING_PARSED, "line end at 0");
}

TEST_F(ProgressTest, MissingFileGivesDefaultsAndCreatesNothing) {
  const struct {
    size_t level_bytes;  // 0: no level file
    int level_count;
  } cases[] = {{0, 1}, {976 * 3, 4}};
  for (const auto& c : cases) {
    fs::remove("media/mapy30.txt");
    if (c.level_bytes > 0) write_file("media/mapy30.txt", std::string(c.level_bytes, ' '));
    const auto before = listing();
    set_progress(ALL_ZERO);
    load_progress();
    expect_progress(DEFAULTS, "level file of " + std::to_string(c.level_bytes));
    EXPECT_EQ(game.level_count, c.level_count);
    EXPECT_EQ(listing(), before);
  }
}

TEST_F(ProgressTest, LevelCountIsSetAlsoWhenTheProgressFileIsThere) {
  write_file("media/mapy30.txt", std::string(976 * 5, ' '));
  write_file(stored_, scramble("0.002 2 0 3 2"));
  load_progress();
  EXPECT_EQ(game.level_count, 6);
}

TEST_F(ProgressTest, NoPlainCopyIsLeftBehindEvenIfOneWasThere) {
  set_progress({0.001f, 3, 1, 8, 7});
  write_file(plain_, "9 9 9 9 9\nleft by someone");
  save_progress();
  EXPECT_FALSE(fs::exists(plain_)) << "after save";

  write_file(plain_, "9 9 9 9 9\nleft by someone");
  set_progress(ALL_ZERO);
  load_progress();
  EXPECT_FALSE(fs::exists(plain_)) << "after load";
  expect_progress({0.001f, 3, 1, 8, 7}, "after load");
  EXPECT_EQ(listing(), (std::set<std::string>{"media", "media/dane.txt"}));
}

// Whatever stands under the plain copy's name, short of a folder, is gone
// after a save or a load, and the save still goes through. Each row leaves
// `someone.txt` beside it, a file that is not ours and must keep its bytes.
TEST_F(ProgressTest, LeftoverPlainCopyThatCannotBeOpenedIsRemovedAndTheSaveGoesThrough) {
  const struct {
    const char* name;
    void (*make)(const fs::path& plain);
  } cases[] = {
      {"dangling link into a missing folder",
       [](const fs::path& p) { fs::create_symlink("no_such_folder/xh.txt", p); }},
      {"dangling link to a missing file",
       [](const fs::path& p) { fs::create_symlink("gone.txt", p); }},
      {"link to someone else's file", [](const fs::path& p) { fs::create_symlink("someone.txt", p); }},
      // Root writes it anyway; the rest of the row still holds then.
      {"read-only file",
       [](const fs::path& p) {
         write_file(p, "9 9 9 9 9");
         fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       }},
      // Opening a pipe for writing waits for a reader that never comes.
      {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
  };
  const std::set<std::string> expected{"media", "media/dane.txt", "someone.txt"};
  for (const auto& c : cases) {
    write_file("someone.txt", "not yours");
    c.make(plain_);
    set_progress({0.001f, 3, 1, 8, 7});
    EXPECT_TRUE(save_in_media()) << c.name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(plain_))) << c.name << ": after the save";
    EXPECT_EQ(unscramble_progress(read_file(stored_)), "0.001 3 1 8 7") << c.name;
    EXPECT_EQ(read_file("someone.txt"), "not yours") << c.name;
    EXPECT_EQ(listing(), expected) << c.name;

    fs::remove(plain_);
    c.make(plain_);
    set_progress(ALL_ZERO);
    load_progress();
    EXPECT_FALSE(fs::exists(fs::symlink_status(plain_))) << c.name << ": after the load";
    expect_progress({0.001f, 3, 1, 8, 7}, std::string(c.name) + ": loaded");
    EXPECT_EQ(read_file("someone.txt"), "not yours") << c.name;
    EXPECT_EQ(listing(), expected) << c.name;
    fs::remove(plain_);
    fs::remove(stored_);
  }
}

TEST_F(ProgressTest, ASaveThatCannotFinishKeepsTheOldFile) {
  const std::string temp = game_paths().progress_file + ATOMIC_TEMP_SUFFIX;
  const struct {
    const char* name;
    const char* blocked_directory;  // made a folder so the file cannot be
  } cases[] = {
      {"plain copy cannot be created", game_paths().progress_plain.c_str()},
      {"temporary file cannot be created", temp.c_str()},
  };
  for (const auto& c : cases) {
    set_progress(DEFAULTS);
    ASSERT_TRUE(save_in_media());
    const std::string old_bytes = read_file(stored_);
    fs::create_directory(c.blocked_directory);
    set_progress({0.0f, 4, 1, 20, 19});
    EXPECT_FALSE(save_in_media()) << c.name;
    EXPECT_EQ(read_file(stored_), old_bytes) << c.name;
    EXPECT_TRUE(fs::is_directory(c.blocked_directory)) << c.name << ": not ours to remove";
    fs::remove(c.blocked_directory);
    EXPECT_EQ(listing(), (std::set<std::string>{"media", "media/dane.txt"})) << c.name;
  }

  // The rename fails when a folder stands where the file goes: the
  // temporary file must not stay behind.
  fs::remove(stored_);
  fs::create_directory(stored_);
  EXPECT_FALSE(save_in_media());
  EXPECT_EQ(listing(), (std::set<std::string>{"media", "media/dane.txt"}));

  EXPECT_FALSE(save_progress_to("no_such_folder/dane.txt", game_paths().progress_plain.c_str()));
  EXPECT_EQ(listing(), (std::set<std::string>{"media", "media/dane.txt"}));
}

TEST_F(ProgressTest, ValuesOnlyADamagedFileHoldsAreMadeSafe) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    Progress loaded, safe;
  } cases[] = {
      {{std::nanf(""), 2, 0, 1, 1}, {0.002f, 2, 0, 1, 1}},
      {{inf, 2, 0, 1, 1}, {0.002f, 2, 0, 1, 1}},
      {{-inf, 2, 0, 1, 1}, {0.002f, 2, 0, 1, 1}},
      {{-0.001f, 2, 0, 1, 1}, {0.002f, 2, 0, 1, 1}},
      {{0.5f, 2, 0, 1, 1}, {0.002f, 2, 0, 1, 1}},
      {{0.0031f, 2, 0, 1, 1}, {0.002f, 2, 0, 1, 1}},
      {{0.003f, 1, 0, 1, 1}, {0.003f, 1, 0, 1, 1}},
      {{0.0f, 4, 0, 1, 1}, {0.0f, 4, 0, 1, 1}},
      {{0.002f, 2, 0, -5, 1}, {0.002f, 2, 0, 0, 1}},
      {{0.002f, 2, 0, 45, 1}, {0.002f, 2, 0, 45, 1}},  // the start-up check handles it
      // The game itself stores up to level_count (31 here): the last level
      // solved and left from its panel.
      {{0.002f, 2, 0, 1, 31}, {0.002f, 2, 0, 1, 31}},
      {{0.002f, 2, 0, 1, 32}, {0.002f, 2, 0, 1, 31}},
      {{0.002f, 2, 0, 1, 99}, {0.002f, 2, 0, 1, 31}},
      {{0.002f, 2, 0, 1, -3}, {0.002f, 2, 0, 1, 0}},
      // A speed outside 1..4 becomes the default; the delay stays as loaded.
      {{0.001f, 77, 0, 1, 30}, {0.001f, 2, 0, 1, 30}},
      {{0.0f, 0, 0, 1, 1}, {0.0f, 2, 0, 1, 1}},
      {{0.003f, 5, 0, 1, 1}, {0.003f, 2, 0, 1, 1}},
      {{0.002f, INT_MIN, 0, 1, 1}, {0.002f, 2, 0, 1, 1}},
      {{0.003f, 4, 0, 1, 1}, {0.003f, 4, 0, 1, 1}},  // a good file may mix them
      // Any sound value but 0 keeps the sound off, as 1.
      {{0.002f, 2, 1, 1, 1}, {0.002f, 2, 1, 1, 1}},
      {{0.002f, 2, 5, 1, 1}, {0.002f, 2, 1, 1, 1}},
      {{0.002f, 2, -1, 1, 1}, {0.002f, 2, 1, 1, 1}},
      {{0.002f, 2, INT_MAX, 1, 1}, {0.002f, 2, 1, 1, 1}},
      {{0.002f, 2, INT_MIN, 1, 1}, {0.002f, 2, 1, 1, 1}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    set_progress(cases[i].loaded);
    game.level_count = 31;
    make_loaded_progress_safe();
    expect_progress(cases[i].safe, "case " + std::to_string(i));
  }

  // The load applies it after parsing.
  write_file(stored_, scramble("0.5 9 7 -5 99"));
  load_progress();
  expect_progress({0.002f, 2, 1, 0, 31}, "loaded");
  // What the game stores after the last level is loaded as it is, against
  // the level count of the file in place.
  write_file(stored_, scramble("0.002 2 0 31 31"));
  load_progress();
  expect_progress({0.002f, 2, 0, 31, 31}, "after the last level");
  write_file(LEVELS, std::string(977 * 3, ' '));
  load_progress();
  expect_progress({0.002f, 2, 0, 31, 4}, "against a level file of 3 levels");
  write_file(stored_, scramble("0.002 2 2147483647 1 1"));
  load_progress();
  expect_progress({0.002f, 2, 1, 1, 1}, "largest sound value");
}

// A save that fails at any step, as on a full disk or in a read-only folder,
// keeps the old file byte for byte, leaves no temporary file or plain copy,
// says what failed, and does not stop a later save once the step works again.
TEST_F(ProgressTest, ASaveFailingAtAnyStepKeepsTheOldFileAndTheNextOneGoesThrough) {
  const std::string temp = game_paths().progress_file + ATOMIC_TEMP_SUFFIX;
  const struct {
    StoreFault stage;
    const char* says;
  } cases[] = {
      {StoreFault::create, "cannot create media/dane.txt.tmp"},
      {StoreFault::write, "cannot write media/dane.txt.tmp"},
      {StoreFault::flush, "cannot write media/dane.txt.tmp"},
      {StoreFault::sync, "cannot write media/dane.txt.tmp"},
      {StoreFault::close, "cannot write media/dane.txt.tmp"},
      {StoreFault::rename, "cannot move media/dane.txt.tmp over media/dane.txt"},
  };
  const std::set<std::string> only_the_stored_file{"media", "media/dane.txt"};
  for (const auto& c : cases) {
    const std::string name = c.says + std::string(" (stage ") + std::to_string(int(c.stage)) + ")";
    set_progress({0.003f, 1, 0, 5, 4});
    ASSERT_TRUE(save_in_media());
    const std::string old_bytes = read_file(stored_);

    inject_store_fault(c.stage, 1);
    set_progress({0.0f, 4, 1, 20, 19});
    std::string problem;
    EXPECT_FALSE(save_in_media(&problem)) << name;
    EXPECT_EQ(read_file(stored_), old_bytes) << name;
    EXPECT_EQ(listing(), only_the_stored_file) << name;
    EXPECT_NE(problem.find(c.says), std::string::npos) << name << ": " << problem;

    // The game's own save says so on stderr; the file still holds the old values.
    inject_store_fault(c.stage, 1);
    ::testing::internal::CaptureStderr();
    save_progress();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("media/dane.txt was not saved (" + std::string(c.says)), std::string::npos)
        << name << ": " << said;
    set_progress(ALL_ZERO);
    load_progress();
    expect_progress({0.003f, 1, 0, 5, 4}, name + ": loaded after the failed saves");
    EXPECT_EQ(listing(), only_the_stored_file) << name;

    // The fault is used up: the disk has room again.
    set_progress({0.0f, 4, 1, 20, 19});
    EXPECT_TRUE(save_in_media()) << name;
    EXPECT_EQ(unscramble_progress(read_file(stored_)), "0 4 1 20 19") << name;
    EXPECT_EQ(listing(), only_the_stored_file) << name;

    // Without an old file a failed first save creates nothing.
    fs::remove(stored_);
    inject_store_fault(c.stage, 1);
    EXPECT_FALSE(save_in_media()) << name;
    EXPECT_EQ(listing(), std::set<std::string>{"media"}) << name;
  }
}

TEST_F(ProgressTest, StoreFaultSwitchTextNamesAStageAndACount) {
  const auto saves_that_fail = [&](int tries) {
    int failed = 0;
    for (int i = 0; i < tries; ++i)
      if (!save_in_media()) ++failed;
    return failed;
  };
  set_progress(DEFAULTS);
  const struct {
    const char* text;
    bool accepted;
    int failing;  // of the next five saves
  } cases[] = {
      {"write", true, 5}, {"create:2", true, 2}, {"rename:1", true, 1}, {"sync:9", true, 5},
      {"", false, 0},     {"disk", false, 0},     {"write:", false, 0},  {"write:0", false, 0},
      {"write:-1", false, 0}, {"write:2x", false, 0}, {":2", false, 0},  {"Write", false, 0},
      {"write:99999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    inject_store_fault(StoreFault::none);
    EXPECT_EQ(inject_store_fault(c.text), c.accepted) << "'" << c.text << "'";
    EXPECT_EQ(saves_that_fail(5), c.failing) << "'" << c.text << "'";
  }
}

// The real failures need a file system of their own. They are mounted in a
// mount namespace of this test process alone, so they vanish with it however
// the test ends, and nobody else ever sees them. Where mounting is not
// allowed (no root, a locked-down container) the tests skip; the injected
// faults above run everywhere.
bool private_mounts() {
  static const bool allowed = ::unshare(CLONE_NEWNS) == 0 &&
                              ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return allowed;
}

// Unmounts when the test leaves, also through a failed assertion.
struct Mounted {
  explicit Mounted(const char* at) : path(at) {}
  ~Mounted() { ::umount2(path, MNT_DETACH); }
  const char* path;
};

// Fills the file system that holds `path` to the last byte.
void fill_up(const char* path) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const std::string block(4096, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  const int error = errno;
  ::close(fd);
  ASSERT_EQ(error, ENOSPC);
}

TEST_F(ProgressTest, FullDiskKeepsTheOldFileAndTheSaveAfterFreeingSpaceGoesThrough) {
  if (!private_mounts()) GTEST_SKIP() << "mounting a small file system is not allowed here";
  ASSERT_EQ(::mount("brumlaki", "media", "tmpfs", 0, "size=64k"), 0) << std::strerror(errno);
  Mounted mounted("media");
  set_progress({0.003f, 1, 0, 5, 4});
  ASSERT_TRUE(save_in_media());
  const std::string old_bytes = read_file(stored_);
  fill_up("media/filler");

  set_progress({0.0f, 4, 1, 20, 19});
  ::testing::internal::CaptureStderr();
  save_progress();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("media/dane.txt was not saved (cannot write media/dane.txt.tmp: " +
                      std::string(std::strerror(ENOSPC))),
            std::string::npos)
      << said;
  EXPECT_EQ(read_file(stored_), old_bytes);
  EXPECT_EQ(listing(), (std::set<std::string>{"media", "media/dane.txt", "media/filler"}));

  fs::remove("media/filler");
  save_progress();
  EXPECT_EQ(unscramble_progress(read_file(stored_)), "0 4 1 20 19");
  EXPECT_EQ(listing(), (std::set<std::string>{"media", "media/dane.txt"}));
}

TEST_F(ProgressTest, ReadOnlyMediaFolderKeepsItsFilesAndStillLoads) {
  if (!private_mounts()) GTEST_SKIP() << "mounting a read-only folder is not allowed here";
  set_progress({0.003f, 1, 0, 5, 4});
  ASSERT_TRUE(save_in_media());
  game.window_width = 1400;
  game.window_height = 900;
  ASSERT_TRUE(save_window_settings());
  const std::string old_progress = read_file(stored_), old_window = read_file(game_paths().window_settings);
  // A read-only mount stops root as well, where permission bits would not.
  ASSERT_EQ(::mount("media", "media", nullptr, MS_BIND, nullptr), 0) << std::strerror(errno);
  Mounted mounted("media");
  ASSERT_EQ(::mount(nullptr, "media", nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
      << std::strerror(errno);

  set_progress({0.0f, 4, 1, 20, 19});
  game.window_width = 800;
  ::testing::internal::CaptureStderr();
  save_progress();
  EXPECT_FALSE(save_window_settings());
  const std::string said = ::testing::internal::GetCapturedStderr();
  const std::string read_only = std::strerror(EROFS);
  EXPECT_NE(said.find("media/dane.txt was not saved (cannot create media/dane.txt.tmp: " + read_only),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("media/okno.txt was not saved (cannot create media/okno.txt.tmp: " + read_only),
            std::string::npos)
      << said;
  EXPECT_EQ(read_file(stored_), old_progress);
  EXPECT_EQ(read_file(game_paths().window_settings), old_window);
  EXPECT_EQ(listing(), (std::set<std::string>{"media", "media/dane.txt", "media/okno.txt"}));

  set_progress(ALL_ZERO);
  load_progress();
  expect_progress({0.003f, 1, 0, 5, 4}, "loaded from the read-only folder");
}

}  // namespace
