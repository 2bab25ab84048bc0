// import, export, check and solve: file handling around the notation, the
// grid and the solver. Nothing is written unless every level is good.
#include "level_commands.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

#include "level_check.h"
#include "core/certificate.h"
#include "core/level_text.h"

// All levels are parsed and placed before anything is written. Any exception skips
// write_file_atomically, so a bad source leaves the output file as it was.
int import_levels(const std::string& source, const std::string& out_path, std::ostream& err) {
  try {
    const std::vector<LevelText> levels = parse_levels(read_file(source), source);
    std::string bytes;
    for (const LevelText& level : levels) bytes += format_record(place_level(level, source));
    write_file_atomically(out_path, bytes);
  } catch (const std::exception& error) {
    err << "import: " << error.what() << "\n";
    return EXIT_FAULT;
  }
  return EXIT_OK;
}

int export_levels(const std::string& level_file, const std::string& out_path, std::ostream& err) {
  try {
    const std::string bytes = read_file(level_file);
    std::vector<LevelText> levels;
    const int count = record_count(bytes.size());
    for (int k = 1; k <= count; ++k) {
      LevelText level = level_from_grid(load_grid(level_file, k));
      // Titles are generated from the record number, because the level file stores no titles.
      level.title = "Level " + std::to_string(k);
      levels.push_back(level);
    }
    // An empty level file is an error, so it never produces an empty export.
    if (levels.empty()) throw std::runtime_error(level_file + " holds no levels");
    write_file_atomically(out_path, format_levels(levels));
  } catch (const std::exception& error) {
    err << "export: " << error.what() << "\n";
    return EXIT_FAULT;
  }
  return EXIT_OK;
}

namespace {

// The record for level k starts at byte (k - 1) * LEVEL_RECORD_SIZE. substr stops at the end of
// the string, so a short last record comes back short and record_faults reports its size.
std::string record_of(const std::string& bytes, int level) {
  return bytes.substr(static_cast<std::size_t>(level - 1) * LEVEL_RECORD_SIZE, LEVEL_RECORD_SIZE);
}

}  // namespace

int check_levels(const std::string& level_file, std::ostream& out, std::ostream& err, const CheckOptions& options) {
  std::string bytes;
  std::vector<Certificate> certificates;
  try {
    bytes = read_file(level_file);
    // Certificates are read only when a solution file is given, and a read failure stops the whole
    // check.
    if (!options.solution_file.empty()) certificates = parse_certificates(read_file(options.solution_file));
  } catch (const std::exception& error) {
    err << "check: " << error.what() << "\n";
    return EXIT_FAULT;
  }
  const int count = record_count(bytes.size());
  if (count == 0) {
    err << "check: " << level_file << " holds no levels\n";
    return EXIT_FAULT;
  }
  int faults = 0;
  double total_seconds = 0;
  int total_pushes = 0;
  std::vector<LevelFigures> figures;
  out << "level  boxes  pushes  moves  seconds      states  plain-bound states\n";
  for (int k = 1; k <= count; ++k) {
    std::vector<std::string> found = record_faults(record_of(bytes, k), k);
    // The grid is loaded even for a faulty record, so the figures passed to criteria_faults still
    // carry it.
    const Grid grid = load_grid(level_file, k);
    // Grid checks run only on a clean record, and the solver only runs when both checks are clean.
    if (found.empty()) found = grid_faults(grid, k);
    for (const std::string& fault : found) err << "check: " << fault << "\n";
    faults += static_cast<int>(found.size());
    LevelFigures level_figures;
    level_figures.level = k;
    level_figures.grid = grid;
    // Faulty levels still enter figures, with no push count, so criteria_faults sees each level.
    if (!found.empty()) {
      figures.push_back(level_figures);
      continue;
    }

    const Puzzle puzzle = puzzle_from_grid(grid);
    const Solution solution = solve(puzzle, options.limits);
    // A second solve uses plain_bound, capped at plain_cap states. Its state count fills the last
    // column, with ">=" in front when it stopped at the cap.
    SolveLimits plain;
    plain.plain_bound = true;
    plain.max_states = options.plain_cap;
    const Solution hidden = solve(puzzle, plain);
    total_seconds += solution.seconds;
    out << std::setw(5) << k << std::setw(7) << puzzle.boxes.size();
    if (solution.solved) {
      total_pushes += solution.pushes;
      out << std::setw(8) << solution.pushes << std::setw(7) << solution.moves;
    } else {
      out << std::setw(8) << "-" << std::setw(7) << "-";
    }
    out << std::setw(9) << std::fixed << std::setprecision(3) << solution.seconds << std::setw(12)
        << solution.states << std::setw(20) << ((hidden.gave_up ? ">=" : "") + std::to_string(hidden.states))
        << std::endl;
    // An unsolved level counts as one fault whether the solver gave up or proved it unsolvable.
    if (!solution.solved) {
      err << "check: level " << k << ": "
          << (solution.gave_up ? "the solver gave up (state limit)" : "unsolvable") << "\n";
      ++faults;
      figures.push_back(level_figures);
      continue;
    }
    level_figures.pushes = solution.pushes;
    level_figures.plain_states = hidden.states;
    level_figures.plain_stopped = hidden.gave_up;
    figures.push_back(level_figures);

    // Certificates are only compared when a solution file was given.
    if (options.solution_file.empty()) continue;
    const auto certificate = std::find_if(certificates.begin(), certificates.end(),
                                          [k](const Certificate& c) { return c.level == k; });
    std::string wrong;
    // A certificate is wrong if it is missing, if certified_pushes returns nothing for its path,
    // or if its replayed or stated push count differs from the solver's optimum.
    if (certificate == certificates.end())
      wrong = "no certificate in " + options.solution_file;
    else if (certified_pushes(puzzle, certificate->path).empty())
      wrong = "its certificate does not solve it";
    else if (static_cast<int>(certified_pushes(puzzle, certificate->path).size()) != solution.pushes ||
             certificate->pushes != solution.pushes)
      wrong = "its certificate takes " + std::to_string(certified_pushes(puzzle, certificate->path).size()) +
              " pushes (it says " + std::to_string(certificate->pushes) + "), the optimum is " +
              std::to_string(solution.pushes);
    if (!wrong.empty()) {
      err << "check: level " << k << ": " << wrong << "\n";
      ++faults;
    }
  }
  out << "total: " << count << " levels, " << total_pushes << " pushes, " << std::fixed << std::setprecision(3)
      << total_seconds << " s solving\n";
  // The criteria across all levels are checked only when a solution file was given, and each of
  // their faults adds to the count.
  if (!options.solution_file.empty())
    for (const std::string& fault : criteria_faults(figures)) {
      err << "check: " << fault << "\n";
      ++faults;
    }
  if (faults) err << "check: " << faults << " fault(s) in " << level_file << "\n";
  // Any fault, including a criteria fault, makes the exit code EXIT_FAULT, even though the table
  // has already been printed.
  return faults ? EXIT_FAULT : EXIT_OK;
}

// Stops at the first faulty or unsolved level by throwing, so nothing is written unless every
// level solves.
int certify_levels(const std::string& level_file, const std::string& out_path, std::ostream& out,
                   std::ostream& err) {
  try {
    const std::string bytes = read_file(level_file);
    const int count = record_count(bytes.size());
    std::vector<Certificate> certificates;
    for (int k = 1; k <= count; ++k) {
      const Grid grid = load_grid(level_file, k);
      std::vector<std::string> found = record_faults(record_of(bytes, k), k);
      if (found.empty()) found = grid_faults(grid, k);
      if (!found.empty()) throw std::runtime_error(found.front());
      const Solution solution = solve(puzzle_from_grid(grid));
      if (!solution.solved)
        throw std::runtime_error("level " + std::to_string(k) + ": " +
                                 (solution.gave_up ? "the solver gave up (state limit)" : "unsolvable"));
      out << "level " << k << ": " << solution.pushes << " pushes, proven in " << std::fixed << std::setprecision(3)
          << solution.seconds << " s (" << solution.states << " states)" << std::endl;
      // Each certificate stores the level number, the proven push count and the solver's path.
      certificates.push_back({k, solution.pushes, solution.path});
    }
    if (certificates.empty()) throw std::runtime_error(level_file + " holds no levels");
    write_file_atomically(out_path, format_certificates(certificates));
  } catch (const std::exception& error) {
    err << "certify: " << error.what() << "\n";
    return EXIT_FAULT;
  }
  return EXIT_OK;
}

int solve_level(const std::string& level_file, int level, std::ostream& out, std::ostream& err) {
  std::string bytes;
  try {
    bytes = read_file(level_file);
  } catch (const std::exception& error) {
    err << "solve: " << error.what() << "\n";
    return EXIT_FAULT;
  }
  const int count = record_count(bytes.size());
  // Level numbers are 1-based and must not exceed the record count, partial last record included.
  if (level < 1 || level > count) {
    err << "solve: " << level_file << " has levels 1.." << count << ", not " << level << "\n";
    return EXIT_FAULT;
  }
  const Grid grid = load_grid(level_file, level);
  // This is the same slice that record_of takes, so solve checks a level exactly as check does.
  std::vector<std::string> found =
      record_faults(bytes.substr(static_cast<std::size_t>(level - 1) * LEVEL_RECORD_SIZE, LEVEL_RECORD_SIZE), level);
  if (found.empty()) found = grid_faults(grid, level);
  if (!found.empty()) {
    for (const std::string& fault : found) err << "solve: " << fault << "\n";
    return EXIT_FAULT;
  }
  const Solution solution = solve(puzzle_from_grid(grid));
  if (!solution.solved) {
    err << "solve: level " << level << ": "
        << (solution.gave_up ? "the solver gave up (state limit)" : "unsolvable") << "\n";
    return EXIT_FAULT;
  }
  // Only the path goes to out and the summary goes to err, so out can be captured as a bare
  // solution.
  out << solution.path << "\n";
  err << "level " << level << ": " << solution.pushes << " pushes, " << solution.moves << " moves\n";
  return EXIT_OK;
}
