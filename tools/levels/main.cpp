// brumlaki-levels: the command line of the level tool.
#include <iostream>
#include <string>

#include "level_commands.h"
#include "level_generator.h"

namespace {

int usage() {
  std::cerr << "usage: brumlaki-levels import SOURCE OUT\n"
               "       brumlaki-levels export FILE OUT\n"
               "       brumlaki-levels check FILE\n"
               "       brumlaki-levels solve FILE N\n"
               "       brumlaki-levels generate ROOMS OUT\n";
  return EXIT_USAGE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string command = argv[1];
  if (command == "import" && argc == 4) return import_levels(argv[2], argv[3], std::cerr);
  if (command == "export" && argc == 4) return export_levels(argv[2], argv[3], std::cerr);
  if (command == "check" && argc == 3) return check_levels(argv[2], std::cout, std::cerr);
  if (command == "solve" && argc == 4) {
    int level = 0;
    try {
      level = std::stoi(argv[3]);
    } catch (const std::exception&) {
      std::cerr << "solve: level number expected, not '" << argv[3] << "'\n";
      return EXIT_USAGE;
    }
    return solve_level(argv[2], level, std::cout, std::cerr);
  }
  if (command == "generate" && argc == 4) return generate_levels(argv[2], argv[3], std::cout, std::cerr);
  return usage();
}
