// The level tool's commands; each returns the process exit code and writes
// its report and errors to the given streams, so tests can run them too.
#pragma once

#include <iosfwd>
#include <cstdint>
#include <string>

#include "core/solver.h"
#include "level_criteria.h"

// The plain-bound search stops here unless asked for the whole count: enough
// to tell a closing level hides enough.
constexpr std::uint64_t CLOSING_PLAIN_CAP = CLOSING_FEWEST_PLAIN_STATES;

constexpr int EXIT_OK = 0;
constexpr int EXIT_FAULT = 1;
constexpr int EXIT_USAGE = 2;

int import_levels(const std::string& source, const std::string& out_path, std::ostream& err);
int export_levels(const std::string& level_file, const std::string& out_path, std::ostream& err);
// Checks and solves every level; the table gives each level's optimum and the
// states the solver stores with its matching bound and with the plain bound
// (that search stops at `plain_cap`, shown as ">=" the cap). Given a solution
// file, every level's certificate must solve it in its proven optimum, and the
// set must meet the shipped set's criteria (level_criteria.h).
struct CheckOptions {
  SolveLimits limits;
  std::uint64_t plain_cap = CLOSING_PLAIN_CAP;
  std::string solution_file;  // empty: no certificates, no criteria
};
int check_levels(const std::string& level_file, std::ostream& out, std::ostream& err,
                 const CheckOptions& options = {});
// Solves every level and writes the solutions as the hint's certificates.
int certify_levels(const std::string& level_file, const std::string& out_path, std::ostream& out,
                   std::ostream& err);
int solve_level(const std::string& level_file, int level, std::ostream& out, std::ostream& err);
