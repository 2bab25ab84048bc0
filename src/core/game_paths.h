// Where the game's files lie. The read-only data comes from media/ in the
// working directory when that folder holds it, else from the installed data
// folder found beside the executable. What the game writes goes beside the
// data in the media/ case, and into the player's own folders (XDG) in the
// installed case, never into the installed tree or the working directory.
// main decides once at start-up; until then (and in the tools and tests)
// every path has its media/ form.
#pragma once

#include <optional>
#include <string>

// The names of the files the game writes, wherever they lie.
constexpr const char* PROGRESS_NAME = "dane.txt";
constexpr const char* PROGRESS_PLAIN_NAME = "xh.txt";
constexpr const char* SCREENSHOT_NAME = "ekran.png";
constexpr const char* WINDOW_SETTINGS_NAME = "okno.txt";
// Progress in level collections, beside the progress file; written only by a
// run that plays a collection.
constexpr const char* COLLECTION_PROGRESS_NAME = "collections.txt";
// The player's best result of every level solved, beside the progress file;
// written on the first solve.
constexpr const char* LEVEL_RECORDS_NAME = "records.txt";

enum class DataPlace {
  media_here,  // media/ in the working directory holds every data file
  installed,   // the installed data folder does, and media/ here does not
  none,        // neither: the media/ form, which fails at the first missing file
};

struct GamePaths {
  DataPlace place;                   // where the data was found
  std::string data_folder;           // read-only data, ending in '/': "media/" or the installed folder
  std::string installed_folder;      // the installed folder looked in, ending in '/'; "" when the executable's place is unknown
  std::string progress_file;         // stored progress; "" when the player has no folder for it (no HOME)
  std::string progress_plain;        // its plain copy, alive only inside a save or load; "" likewise
  std::string screenshot;            // the level-complete screenshot; "" likewise
  std::string window_settings;       // window size and fullscreen choice; "" likewise
  std::string collection_progress;   // progress in level collections, beside progress_file; "" likewise
  std::string level_records;         // best results of the levels solved, beside progress_file; "" likewise
  std::string player_data_folder;    // made on the first save of the progress; "" when nothing is to be made
  std::string player_config_folder;  // made on the first save of the window settings; "" likewise
};

// The facts the choice rests on; decide_game_paths gathers them.
struct PathFacts {
  bool media_here;                            // media/ in the working directory holds every data file
  std::string installed_folder;               // data folder relative to the executable, '/'-ended; "" if unknown
  bool installed_complete;                    // that folder holds every data file
  std::optional<std::string> xdg_data_home;   // the environment as found; nullopt = unset
  std::optional<std::string> xdg_config_home;
  std::optional<std::string> home;
};

// The rule itself, free of the file system: where data is read and files
// are written for these facts. An XDG variable that is unset, empty or not
// an absolute path gives way to its default under HOME; a HOME that is
// unset, empty or relative leaves that player's folder unknown.
GamePaths choose_game_paths(const PathFacts& facts);

// Gathers the facts (the data files in media/ and in the installed folder,
// the executable's place from /proc/self/exe, the environment) and makes
// their choice the paths of this run. main calls it first.
void decide_game_paths();

// The paths of this run: the media/ form until decide_game_paths ran.
const GamePaths& game_paths();

// The data file `name` (one of DATA_FILE_NAMES) in this run's data folder.
std::string data_file(const char* name);

// Both places the data is looked for, for the message when neither holds it.
std::string data_places_looked_in();
