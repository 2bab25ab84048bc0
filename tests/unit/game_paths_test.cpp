// Where the game reads its data and writes the player's files: the rule as
// a table of facts, the facts as gathered from a real folder, and the
// player's folders made at the first save.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/game_paths.h"
#include "core/install_layout.h"
#include "persist/player_folder.h"

namespace {

namespace fs = std::filesystem;
using std::nullopt;

// The installed folder the facts carry unless a case passes its own; installed cases expect it
// back as the data folder, trailing slash included.
constexpr const char* INSTALLED = "/opt/game/share/brumlaki/";

// One row of the rule table: the facts given to choose_game_paths and the place and three paths it
// must return. The name becomes the test's name through the instantiation's lambda, so it may hold
// only letters, digits and underscores.
struct RuleCase {
  const char* name;
  PathFacts facts;
  DataPlace place;
  const char* data_folder;
  const char* progress_file;    // the plain copy and the screenshot lie beside it
  const char* window_settings;
};

// Builds PathFacts in the struct's own order, with the installed folder moved last so most rows
// can leave it at INSTALLED. An unset variable is nullopt, while a set but empty one is "", which
// the rule treats as unset.
PathFacts facts(bool media_here, bool installed_complete, std::optional<std::string> data_home,
                std::optional<std::string> config_home, std::optional<std::string> home,
                const char* installed = INSTALLED) {
  return PathFacts{media_here, installed, installed_complete, data_home, config_home, home};
}

// Puts name in place of the last path component of file: "media/dane.txt" with "records.txt" gives
// "media/records.txt". A path without a slash yields name alone, and an empty file stays empty, so
// a case with no progress file expects no derived files either.
std::string beside(const std::string& file, const char* name) {
  if (file.empty()) return "";
  const size_t slash = file.rfind('/');
  return (slash == std::string::npos ? std::string() : file.substr(0, slash + 1)) + name;
}

// Keeps file up to and including its last slash, so "media/okno.txt" gives "media/". With no
// slash, rfind returns npos, npos + 1 wraps to 0, and the result is empty.
std::string folder_of(const char* file) {
  const std::string path(file);
  return path.empty() ? "" : path.substr(0, path.rfind('/') + 1);
}

class PathRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PathRule, ReadsAndWritesWhereTheFactsSay) {
  const RuleCase& c = GetParam();
  const GamePaths p = choose_game_paths(c.facts);
  EXPECT_EQ(p.place, c.place);
  EXPECT_EQ(p.data_folder, c.data_folder);
  EXPECT_EQ(p.progress_file, c.progress_file);
  EXPECT_EQ(p.window_settings, c.window_settings);
  EXPECT_EQ(p.installed_folder, c.facts.installed_folder);
  // Collections' progress and the best results always lie beside the designed progress.
  EXPECT_EQ(p.collection_progress, beside(p.progress_file, "collections.txt"));
  EXPECT_EQ(p.level_records, beside(p.progress_file, "records.txt"));
  if (c.place == DataPlace::installed) {
    // Everything written lies in the player's folders, which the first save makes.
    EXPECT_EQ(p.progress_plain, beside(p.progress_file, "xh.txt"));
    EXPECT_EQ(p.screenshot, beside(p.progress_file, "ekran.png"));
    // The folders to make are those of the expected files, so a case with no home expects "" here
    // and no folder is made.
    EXPECT_EQ(p.player_data_folder, folder_of(c.progress_file));
    EXPECT_EQ(p.player_config_folder, folder_of(c.window_settings));
  } else {
    // The designed layout: the two short-lived files in the working directory,
    // and no folder of the player's is made.
    EXPECT_EQ(p.progress_plain, "xh.txt");
    EXPECT_EQ(p.screenshot, "ekran.png");
    EXPECT_EQ(p.player_data_folder, "");
    EXPECT_EQ(p.player_config_folder, "");
  }
}

// The table's rule: a media/ folder holding the data wins even over a complete install. Otherwise
// a complete install reads from its folder and writes to XDG_DATA_HOME and XDG_CONFIG_HOME when
// absolute, with extra trailing slashes dropped, or else under .local/share and .config of an
// absolute HOME. Empty or relative values count as unset, and a side with neither gets "" for its
// file. With no complete install, or an empty installed folder, the place is none and every path
// falls back to media/.
INSTANTIATE_TEST_SUITE_P(
    Facts, PathRule,
    ::testing::Values(
        RuleCase{"media_here_wins_over_an_installed_tree",
                 facts(true, true, "/x/data", "/x/config", "/home/p"), DataPlace::media_here,
                 "media/", "media/dane.txt", "media/okno.txt"},
        RuleCase{"media_here_needs_no_home", facts(true, false, nullopt, nullopt, nullopt),
                 DataPlace::media_here, "media/", "media/dane.txt", "media/okno.txt"},
        RuleCase{"installed_with_xdg_unset", facts(false, true, nullopt, nullopt, "/home/p"),
                 DataPlace::installed, INSTALLED, "/home/p/.local/share/brumlaki/dane.txt",
                 "/home/p/.config/brumlaki/okno.txt"},
        RuleCase{"installed_with_xdg_set", facts(false, true, "/x/data", "/x/config", "/home/p"),
                 DataPlace::installed, INSTALLED, "/x/data/brumlaki/dane.txt",
                 "/x/config/brumlaki/okno.txt"},
        RuleCase{"xdg_with_trailing_slash", facts(false, true, "/x/data/", "/x/config//", nullopt),
                 DataPlace::installed, INSTALLED, "/x/data/brumlaki/dane.txt",
                 "/x/config/brumlaki/okno.txt"},
        RuleCase{"xdg_empty_means_unset", facts(false, true, "", "", "/home/p"),
                 DataPlace::installed, INSTALLED, "/home/p/.local/share/brumlaki/dane.txt",
                 "/home/p/.config/brumlaki/okno.txt"},
        RuleCase{"xdg_relative_is_ignored", facts(false, true, "data", "./config", "/home/p"),
                 DataPlace::installed, INSTALLED, "/home/p/.local/share/brumlaki/dane.txt",
                 "/home/p/.config/brumlaki/okno.txt"},
        RuleCase{"one_xdg_set_the_other_default", facts(false, true, nullopt, "/x/config", "/home/p"),
                 DataPlace::installed, INSTALLED, "/home/p/.local/share/brumlaki/dane.txt",
                 "/x/config/brumlaki/okno.txt"},
        RuleCase{"no_home_and_no_xdg", facts(false, true, nullopt, nullopt, nullopt),
                 DataPlace::installed, INSTALLED, "", ""},
        RuleCase{"empty_or_relative_home_is_no_home", facts(false, true, "", nullopt, "home/p"),
                 DataPlace::installed, INSTALLED, "", ""},
        RuleCase{"no_home_but_xdg_data_set", facts(false, true, "/x/data", nullopt, ""),
                 DataPlace::installed, INSTALLED, "/x/data/brumlaki/dane.txt", ""},
        RuleCase{"neither_holds_the_data", facts(false, false, nullopt, nullopt, "/home/p"),
                 DataPlace::none, "media/", "media/dane.txt", "media/okno.txt"},
        RuleCase{"executable_place_unknown",
                 facts(false, true, nullopt, nullopt, "/home/p", ""), DataPlace::none, "media/",
                 "media/dane.txt", "media/okno.txt"}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// A fresh working folder for each test; the game's relative paths land there.
class InFolder : public ::testing::Test {
 protected:
  // Each test gets its own empty folder under the temp directory, named by process id and test
  // name so concurrent runs and other tests do not share it. Leftovers of an earlier run are
  // removed first. The working directory changes last so relative paths such as media/ resolve
  // inside it.
  void SetUp() override {
    old_cwd_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("brumlaki_paths_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  // The old working directory comes back before the folder is removed, and owner permissions are
  // added back so remove_all can still walk the tree whatever modes it was left with.
  void TearDown() override {
    fs::current_path(old_cwd_);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  fs::path old_cwd_, dir_;
};

TEST_F(InFolder, MediaHoldsTheDataOnlyWithEveryFile) {
  fs::create_directories("media");
  // Makes each file DATA_FILE_NAMES lists, one byte apiece; media_here needs all of them, as the
  // removal below shows.
  for (const char* name : DATA_FILE_NAMES) std::ofstream("media/" + std::string(name)) << "x";
  // decide_game_paths gathers the facts from the real folder and environment; game_paths() and
  // data_file then read what it decided.
  decide_game_paths();
  EXPECT_EQ(game_paths().place, DataPlace::media_here);
  EXPECT_EQ(data_file("gr.png"), "media/gr.png");

  // The test program lies in the build folder, with no installed data
  // beside it: one file short of a whole media/, neither place holds it.
  fs::remove("media/s2.wav");
  decide_game_paths();
  EXPECT_EQ(game_paths().place, DataPlace::none);
  EXPECT_EQ(data_file("gr.png"), "media/gr.png");
  // The message lists both places searched: media/ in the working directory and the installed
  // share folder.
  const std::string looked = data_places_looked_in();
  EXPECT_NE(looked.find("media/ in the working directory"), std::string::npos) << looked;
  EXPECT_NE(looked.find("/share/brumlaki/"), std::string::npos) << looked;
  EXPECT_EQ(game_paths().installed_folder.front(), '/');
}

TEST_F(InFolder, PlayerFolderIsMadePrivateWithItsParents) {
  const std::string folder = (dir_ / "home/.local/share/brumlaki/").string();
  std::string problem;
  // The folder must be made with every missing parent; problem receives the reason when the call
  // returns false.
  ASSERT_TRUE(prepare_player_folder(folder + "dane.txt", folder, "XDG_DATA_HOME", problem)) << problem;
  ASSERT_TRUE(fs::is_directory(folder));
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  // Masking with 0777 drops the file type bits from st_mode, leaving the permission bits, which
  // must be 0700: owner only.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // A second save finds it made.
  EXPECT_TRUE(prepare_player_folder(folder + "dane.txt", folder, "XDG_DATA_HOME", problem)) << problem;
}

TEST_F(InFolder, PlayerFolderThatCannotBeMadeSaysWhy) {
  std::ofstream("in_the_way") << "a file";
  struct Case {
    const char* name;
    std::string file, folder;
    const char* says;
  };
  // A folder path whose parent is the regular file made above, so it cannot be created.
  const std::string blocked = (dir_ / "in_the_way/brumlaki/").string();
  const std::string is_file = (dir_ / "in_the_way/").string();
  for (const Case& c : {Case{"no HOME", "", "", "neither XDG_DATA_HOME nor HOME"},
                        Case{"a file as a parent", blocked + "dane.txt", blocked, "cannot create the folder"},
                        Case{"a file as the folder", is_file + "dane.txt", is_file, "a file stands in its way"}}) {
    std::string problem;
    EXPECT_FALSE(prepare_player_folder(c.file, c.folder, "XDG_DATA_HOME", problem)) << c.name;
    EXPECT_NE(problem.find(c.says), std::string::npos) << c.name << ": " << problem;
  }
  // Beside the data in media/: nothing to make, nothing made.
  std::string problem;
  // An empty folder means the data stays in media/: the call succeeds and creates nothing, not
  // even media/ itself.
  EXPECT_TRUE(prepare_player_folder("media/dane.txt", "", "XDG_DATA_HOME", problem));
  EXPECT_FALSE(fs::exists("media"));
}

}  // namespace
