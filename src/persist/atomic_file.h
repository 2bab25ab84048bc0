// Crash-safe replacement of the small files the game stores.
#pragma once

#include <string>

// Added to a stored path to name the file a save builds before it replaces
// the old one; it lies in the same folder, so the rename is atomic.
constexpr const char* ATOMIC_TEMP_SUFFIX = ".tmp";

// Puts `bytes` in place of `stored_path`. Returns false, with the old file
// untouched and no temporary file left, when any step fails; `problem` then
// says which step failed on which file and why.
bool replace_stored_file(const char* stored_path, const std::string& bytes,
                         std::string* problem = nullptr);

// Says on stderr that `stored_path` was not saved and why; the savers call
// it so a failed save is never taken for a good one.
void report_unsaved(const char* stored_path, const std::string& problem);

// The step of a replacement that an injected fault makes fail, each with the
// error a real full disk or read-only folder gives there.
enum class StoreFault {
  none,
  create,  // the temporary file cannot be created: a read-only folder
  write,   // half the bytes reach the temporary file, then the disk is full
  flush,   // the buffered bytes meet a full disk
  sync,    // the disk reports an input/output error
  close,   // the last write-back at close finds the disk full
  rename,  // the temporary file cannot be moved over the old one
};

// Makes the next `count` replacements fail at `stage` (count < 0: every one
// from now on); StoreFault::none ends it. For tests of what a failed save
// leaves behind.
void inject_store_fault(StoreFault stage, int count = -1);
// Reads a fault from its text form "stage" or "stage:count" (the stage
// names as above) and injects it; false, with nothing injected, when the
// text is no such form. main hands it the BRUMLAKI_STORE_FAULT switch.
bool inject_store_fault(const char* text);
