// The progress file: saves and loads the player's five persisted values
// (speed, sound, frontier level, sequence counter) in their scrambled form.
#pragma once

#include <string>

// Values taken when there is no progress file yet.
constexpr float PROGRESS_DEFAULT_STEP_DELAY = 0.002f;
constexpr int PROGRESS_DEFAULT_SPEED_LEVEL = 2;
constexpr int PROGRESS_DEFAULT_SOUND_MUTED = 0;
constexpr int PROGRESS_DEFAULT_UNLOCKED_LEVEL = 1;
constexpr int PROGRESS_DEFAULT_SOLVED_COUNT = 1;

// The largest delay the speed key ever sets; a loaded delay beyond it comes
// from a damaged file.
constexpr float PROGRESS_MAX_STEP_DELAY = 0.003f;

// Writes the five values of `game` to the progress file of this run's paths
// (media/dane.txt, or dane.txt in the player's data folder, made on the first
// save), passing through the plain copy xh.txt. When that fails the old file
// stays as it was and stderr says why.
void save_progress();
// Sets game.level_count from the level file, then the five values from the
// progress file (the defaults when it is missing).
void load_progress();

// The same with other paths, for tests and tools. The save returns true when
// the stored file was replaced; on false the old stored file is as it was
// and `problem` says what failed.
bool save_progress_to(const char* stored_path, const char* plain_path,
                      std::string* problem = nullptr);
void load_progress_from(const char* stored_path, const char* plain_path);

// The plain progress text of the current values of `game`.
std::string progress_plain_text();
// Byte i shifted up (scramble) or down (unscramble) by i, modulo 256.
std::string scramble_progress(const std::string& plain);
std::string unscramble_progress(const std::string& stored);

// Brings loaded values that only a damaged file can hold back to ones the
// game can run with. load_progress_from calls it last.
void make_loaded_progress_safe();
