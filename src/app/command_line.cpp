// Reading the options and the texts of --help and --version.
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

#include "core/game_paths.h"
#include "core/install_layout.h"

namespace {

// The program name opens the usage line, the version line and every refusal.
constexpr const char* PROGRAM = "brumlaki";

// Where a file lies in this run, or why it has none.
std::string shown(const std::string& path) { return path.empty() ? "(none: HOME is not set)" : path; }

// This builds the "This run" block of the help from the decided game paths. When no data is found,
// it names the places looked in and stops there, with no files listed.
std::string this_run() {
  const GamePaths& paths = game_paths();
  std::string text = "This run:\n";
  switch (paths.place) {
    case DataPlace::media_here:
      text += "  data from     media/ in the working directory\n";
      break;
    case DataPlace::installed:
      text += "  data from     " + paths.data_folder + "\n";
      break;
    case DataPlace::none:
      text += "  data          not found in " + data_places_looked_in() + "\n";
      return text;
  }
  // An empty path, which comes from an unset HOME, prints as a note instead of a blank.
  text += "  progress      " + shown(paths.progress_file) + "\n";
  text += "  records       " + shown(paths.level_records) + "\n";
  text += "  window        " + shown(paths.window_settings) + "\n";
  return text;
}

}  // namespace

// The arguments are read left to right, and the first decisive word wins. "a.txt --version" prints
// the version, but "a.txt b.txt --help" is refused at b.txt before --help is reached. With no
// arguments the result is play with an empty file, which means the designed levels.
CommandLine read_command_line(int argc, const char* const* argv) {
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const char* word = argv[i];
    if (std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0)
      return {CommandAction::help, "", ""};
    if (std::strcmp(word, "--version") == 0) return {CommandAction::version, "", ""};
    // A word of '-' and at least one more character is an unknown option. A lone "-" is taken as a
    // file name. An empty argument stops at its first character.
    if (word[0] == '-' && word[1] != '\0')
      return {CommandAction::refused, std::string(PROGRAM) + ": unknown option '" + word + "'", ""};
    // Only one collection file is played, so a second bare word is refused.
    if (!file.empty())
      return {CommandAction::refused,
              std::string(PROGRAM) + ": unexpected argument '" + word + "' (the game plays one collection file)",
              ""};
    file = word;
  }
  return {CommandAction::play, "", file};
}

std::string usage_text() {
  return std::string("Usage: ") + PROGRAM + " [--help | --version] [FILE]\n";
}

// GAME_VERSION comes from the included headers.
std::string version_text() { return std::string(PROGRAM) + " " + GAME_VERSION + "\n"; }

// The help ends with this_run(), so it must be built after the game paths are decided.
std::string help_text() {
  return usage_text() +
         "\n"
         "Brumlaki, a box-pushing puzzle game: walk the worker over the board and push\n"
         "every crate onto a target, one at a time and never pulling. 30 levels.\n"
         "With FILE, plays the levels of that collection file (the common text notation:\n"
         "# wall, @ worker, $ box, . target, * box on target, + worker on target),\n"
         "in parts of 30, with its own progress kept in collections.txt beside dane.txt.\n"
         "\n"
         "Options:\n"
         "  -h, --help     print this help and exit\n"
         "  --version      print the version and exit\n"
         "\n"
         "Keys:\n"
         "  arrow keys             walk; walking into a crate pushes it\n"
         "  Backspace              take the last step back (hold to go on)\n"
         "  Shift+Backspace        put back the last step taken back (hold to go on)\n"
         "  R                      restart the level\n"
         "  H                      hint: the crate to push next and the way to push it\n"
         "  click on a free cell   walk there along a shortest way\n"
         "  S                      animation speed 1, 2, 3, 4\n"
         "  M                      sound on / off\n"
         "  I (hold)               the help panel\n"
         "  Enter                  next level, on the result panel of a solved level\n"
         "  Menu button            pause menu: W level choice, Enter resume, X new game\n"
         "  P on level choice      watch your best solution of the level pointed at\n"
         "  Escape, close button   save and leave (so do SIGTERM, SIGHUP and SIGINT)\n"
         "  F11, Alt+Enter         fullscreen on / off\n"
         "\n"
         "Files:\n"
         "  The game reads its data (sprite sheet, levels, texts, sounds, fonts) from\n"
         "  media/ in the working directory when that folder holds it, else from the\n"
         "  installed data folder beside the game (" + std::string(INSTALLED_DATA_RELATIVE) +
         " from its folder).\n"
         "  With media/ in the working directory it writes media/dane.txt (progress),\n"
         "  media/records.txt (best results), media/okno.txt (window size and\n"
         "  fullscreen), and, while it runs, xh.txt and ekran.png in the working\n"
         "  directory. With the installed data it writes\n"
         "    $XDG_DATA_HOME/brumlaki/dane.txt (progress; xh.txt and ekran.png while\n"
         "        it runs) and records.txt (best results), by default\n"
         "        ~/.local/share/brumlaki/\n"
         "    $XDG_CONFIG_HOME/brumlaki/okno.txt (window), by default ~/.config/brumlaki/\n"
         "  and nothing anywhere else.\n"
         "\n" +
         this_run() +
         "\n"
         "Environment:\n"
         "  XDG_DATA_HOME, XDG_CONFIG_HOME, HOME   where the player's folders lie\n"
         "  BRUMLAKI_NO_DIALOGS=1   a failed start-up is told on stderr only, no message box\n"
         "  ALSOFT_DRIVERS=null     play without a sound device\n";
}

// Play prints nothing and returns 0, so main tells it apart from help and version by the action,
// not by the status.
int answer_command_line(const CommandLine& command) {
  switch (command.action) {
    case CommandAction::help:
      std::fputs(help_text().c_str(), stdout);
      return 0;
    case CommandAction::version:
      std::fputs(version_text().c_str(), stdout);
      return 0;
    case CommandAction::refused:
      // The refusal line comes first and the usage follows it, both on stderr, and the exit status
      // is 2.
      std::fprintf(stderr, "%s\n%s", command.refused.c_str(), usage_text().c_str());
      return EXIT_BAD_COMMAND_LINE;
    case CommandAction::play:
      break;
  }
  return 0;
}
