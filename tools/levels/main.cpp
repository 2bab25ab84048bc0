// brumlaki-levels: the command line of the level tool.
#include <iostream>
#include <string>

#include "level_commands.h"
#include "level_generator.h"

namespace {

// Prints the syntax of every command to standard error and returns EXIT_USAGE, the status main
// gives whenever the arguments fit no command.
int usage() {
  std::cerr << "usage: brumlaki-levels import SOURCE OUT\n"
               "       brumlaki-levels export FILE OUT\n"
               "       brumlaki-levels check [--whole-count] FILE [SOLUTIONS]\n"
               "       brumlaki-levels certify FILE OUT\n"
               "       brumlaki-levels solve FILE N\n"
               "       brumlaki-levels generate ROOMS OUT\n";
  return EXIT_USAGE;
}

}  // namespace

int main(int argc, char** argv) {
  // Each command needs its name plus at least one argument, so fewer than three entries can never
  // match.
  if (argc < 3) return usage();
  const std::string command = argv[1];
  if (command == "import" && argc == 4) return import_levels(argv[2], argv[3], std::cerr);
  if (command == "export" && argc == 4) return export_levels(argv[2], argv[3], std::cerr);
  if (command == "check") {
    CheckOptions options;
    int at = 2;
    // The flag is only recognised directly after "check"; it sets plain_cap to the default
    // SolveLimits state cap.
    if (at < argc && std::string(argv[at]) == "--whole-count") {
      options.plain_cap = SolveLimits{}.max_states;
      ++at;
    }
    // After the optional flag, one or two arguments must remain, FILE and then SOLUTIONS; "check
    // --whole-count a.txt" gives at = 3 and argc = 4, leaving one.
    if (argc - at < 1 || argc - at > 2) return usage();
    if (argc - at == 2) options.solution_file = argv[at + 1];
    return check_levels(argv[at], std::cout, std::cerr, options);
  }
  if (command == "certify" && argc == 4) return certify_levels(argv[2], argv[3], std::cout, std::cerr);
  if (command == "solve" && argc == 4) {
    int level = 0;
    try {
      // std::stoi throws on text with no leading number or on overflow; it stops at the first
      // non-digit, so "3x" reads as 3.
      level = std::stoi(argv[3]);
    } catch (const std::exception&) {
      std::cerr << "solve: level number expected, not '" << argv[3] << "'\n";
      return EXIT_USAGE;
    }
    return solve_level(argv[2], level, std::cout, std::cerr);
  }
  if (command == "generate" && argc == 4) return generate_levels(argv[2], argv[3], std::cout, std::cerr);
  // A known command with the wrong argument count also ends here.
  return usage();
}
