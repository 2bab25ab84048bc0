// The command line: options answered before any window, one collection
// file to play, and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// One command line: the words given after the program name, the expected action and collection
// file, and a piece of the refusal text.
struct CommandCase {
  const char* name;
  std::vector<const char*> words;  // after the program's name
  CommandAction action;
  std::string collection_file;
  std::string refused_part;  // a piece of the refusal; "" when not refused
};

class CommandLineRead : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLineRead, TellsWhatTheRunDoes) {
  const CommandCase& c = GetParam();
  // argv[0] is added first, as main receives it, so that only the case's own words are read as
  // arguments.
  std::vector<const char*> argv{"brumlaki"};
  argv.insert(argv.end(), c.words.begin(), c.words.end());
  const CommandLine command = read_command_line(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(command.action, c.action);
  EXPECT_EQ(command.collection_file, c.collection_file);
  if (c.refused_part.empty())
    EXPECT_EQ(command.refused, "");
  else
    EXPECT_NE(command.refused.find(c.refused_part), std::string::npos) << command.refused;
}

// A lone "-" is taken as a file name, not an option. --help and --version win on either side of a
// file. A second file or an unknown option refuses the run and quotes the word it refused.
INSTANTIATE_TEST_SUITE_P(
    Words, CommandLineRead,
    ::testing::Values(CommandCase{"nothing", {}, CommandAction::play, "", ""},
                      CommandCase{"one_file", {"rooms.txt"}, CommandAction::play, "rooms.txt", ""},
                      CommandCase{"file_with_spaces", {"my rooms.txt"}, CommandAction::play, "my rooms.txt", ""},
                      CommandCase{"lone_dash_is_a_file_name", {"-"}, CommandAction::play, "-", ""},
                      CommandCase{"two_files", {"a.txt", "b.txt"}, CommandAction::refused, "", "'b.txt'"},
                      CommandCase{"unknown_option", {"--level", "3"}, CommandAction::refused, "", "'--level'"},
                      CommandCase{"help_before_a_file", {"--help", "a.txt"}, CommandAction::help, "", ""},
                      CommandCase{"version_after_a_file", {"a.txt", "--version"}, CommandAction::version, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
