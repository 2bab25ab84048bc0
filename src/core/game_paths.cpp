// Choosing the data folder and the player's folders, once per run.
#include "core/game_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/install_layout.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* MEDIA_FOLDER = "media/";
constexpr const char* PLAYER_FOLDER_NAME = "brumlaki";

// The designed layout: data and stored files in media/, the two short-lived
// files in the working directory.
GamePaths media_form() {
  GamePaths paths;
  paths.place = DataPlace::media_here;
  paths.data_folder = MEDIA_FOLDER;
  paths.progress_file = std::string(MEDIA_FOLDER) + PROGRESS_NAME;
  paths.collection_progress = std::string(MEDIA_FOLDER) + COLLECTION_PROGRESS_NAME;
  paths.level_records = std::string(MEDIA_FOLDER) + LEVEL_RECORDS_NAME;
  paths.progress_plain = PROGRESS_PLAIN_NAME;
  paths.screenshot = SCREENSHOT_NAME;
  paths.window_settings = std::string(MEDIA_FOLDER) + WINDOW_SETTINGS_NAME;
  return paths;
}

// Starts in the media layout, so game_paths() called before decide_game_paths() gives the media/
// paths.
GamePaths current = media_form();

// An unset, empty or relative value is ignored and the caller falls back to the next choice.
bool usable_folder_name(const std::optional<std::string>& value) {
  return value.has_value() && !value->empty() && fs::path(*value).is_absolute();
}

// The game's own folder under an XDG base folder, ending in '/'; nullopt
// when neither the variable nor HOME names an absolute folder.
std::optional<std::string> player_folder(const std::optional<std::string>& xdg_value,
                                         const std::optional<std::string>& home,
                                         const char* default_under_home) {
  fs::path base;
  if (usable_folder_name(xdg_value))
    base = *xdg_value;
  else if (usable_folder_name(home))
    base = fs::path(*home) / default_under_home;
  else
    return std::nullopt;
  // Appending "" gives the trailing separator that file names are concatenated onto. For example,
  // with XDG_DATA_HOME unset and HOME=/h, this yields "/h/.local/share/brumlaki/".
  return ((base / PLAYER_FOLDER_NAME).lexically_normal() / "").string();
}

// Each data file must be a regular file. An error while checking counts as missing, so a partial
// folder is never chosen.
bool holds_every_data_file(const fs::path& folder) {
  for (const char* name : DATA_FILE_NAMES) {
    std::error_code error;
    if (!fs::is_regular_file(folder / name, error)) return false;
  }
  return true;
}

// Keeps an unset variable apart from one set to an empty string; the empty one is rejected later
// by usable_folder_name.
std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

GamePaths choose_game_paths(const PathFacts& facts) {
  GamePaths paths = media_form();
  paths.installed_folder = facts.installed_folder;
  // A complete media/ folder in the working directory wins over an installed tree.
  if (facts.media_here) return paths;
  // With no usable data, place is none while the media paths stay filled in; callers go by place.
  if (facts.installed_folder.empty() || !facts.installed_complete) {
    paths.place = DataPlace::none;
    return paths;
  }

  paths.place = DataPlace::installed;
  paths.data_folder = facts.installed_folder;
  const auto data_home = player_folder(facts.xdg_data_home, facts.home, ".local/share");
  const auto config_home = player_folder(facts.xdg_config_home, facts.home, ".config");
  // Blanked first, so a missing HOME leaves the player files empty instead of pointing into
  // media/.
  paths.progress_file = paths.progress_plain = paths.screenshot = paths.window_settings = "";
  paths.collection_progress = paths.level_records = "";
  if (data_home) {
    paths.player_data_folder = *data_home;
    paths.progress_file = *data_home + PROGRESS_NAME;
    paths.progress_plain = *data_home + PROGRESS_PLAIN_NAME;
    paths.screenshot = *data_home + SCREENSHOT_NAME;
    paths.collection_progress = *data_home + COLLECTION_PROGRESS_NAME;
    paths.level_records = *data_home + LEVEL_RECORDS_NAME;
  }
  // The config folder is chosen on its own, so window settings can have a place even when the data
  // folder has none, and the other way round.
  if (config_home) {
    paths.player_config_folder = *config_home;
    paths.window_settings = *config_home + WINDOW_SETTINGS_NAME;
  }
  return paths;
}

void decide_game_paths() {
  PathFacts facts;
  facts.media_here = holds_every_data_file(MEDIA_FOLDER);
  facts.installed_complete = false;
  std::error_code error;
  // The executable's own place: an installed tree moved elsewhere still
  // finds its data, and no absolute path is built into the game.
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error && executable.is_absolute()) {
    const fs::path folder = (executable.parent_path() / INSTALLED_DATA_RELATIVE).lexically_normal();
    // Stored with a trailing separator, as data_file concatenates names straight onto it.
    facts.installed_folder = (folder / "").string();
    facts.installed_complete = holds_every_data_file(folder);
  }
  facts.xdg_data_home = environment("XDG_DATA_HOME");
  facts.xdg_config_home = environment("XDG_CONFIG_HOME");
  facts.home = environment("HOME");
  current = choose_game_paths(facts);
}

const GamePaths& game_paths() { return current; }

// Plain concatenation relies on data_folder ending in '/', which both media_form and
// decide_game_paths ensure.
std::string data_file(const char* name) { return current.data_folder + name; }

std::string data_places_looked_in() {
  std::string places = std::string(MEDIA_FOLDER) + " in the working directory";
  // The installed folder is named only when the executable's place was found.
  if (!current.installed_folder.empty()) places += " and in " + current.installed_folder;
  return places;
}
