// The command line: --help and --version answer and end the run before any
// window opens or any file is touched; anything else it does not know ends
// the run with the usage on stderr. One bare argument is a level collection
// file to play.
#pragma once

#include <string>

enum class CommandAction {
  play,     // no arguments, or one collection file: start the game
  help,     // --help or -h: print the help, exit 0
  version,  // --version: print the version, exit 0
  refused,  // an unknown option or a second file: say which, usage on stderr, exit 2
};

struct CommandLine {
  CommandAction action;  // what main does
  std::string refused;   // for `refused`: the one line that names what was not understood
  std::string collection_file;  // for `play`: the collection file to play; "" for the designed levels
};

constexpr int EXIT_BAD_COMMAND_LINE = 2;

CommandLine read_command_line(int argc, const char* const* argv);

std::string usage_text();
// Usage, the keys, the files read and written (with this run's folders), the
// environment a player may set. Needs the paths decided.
std::string help_text();
std::string version_text();

// Prints what `command` asks for (help and version on stdout, a refusal
// with the usage on stderr) and gives the exit status for main to return.
int answer_command_line(const CommandLine& command);
