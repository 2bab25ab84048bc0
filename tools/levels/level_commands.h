// The level tool's commands; each returns the process exit code and writes
// its report and errors to the given streams, so tests can run them too.
#pragma once

#include <iosfwd>
#include <string>

#include "core/solver.h"

constexpr int EXIT_OK = 0;
constexpr int EXIT_FAULT = 1;
constexpr int EXIT_USAGE = 2;

int import_levels(const std::string& source, const std::string& out_path, std::ostream& err);
int export_levels(const std::string& level_file, const std::string& out_path, std::ostream& err);
int check_levels(const std::string& level_file, std::ostream& out, std::ostream& err,
                 const SolveLimits& limits = {});
int solve_level(const std::string& level_file, int level, std::ostream& out, std::ostream& err);
