// Reads the test and debug switches from the environment.
#include "app/debug_switches.h"

#include <cstdlib>
#include <cstring>

// A variable counts as on when it is set, not empty and not exactly "0", so "00" or "no" also turn
// it on.
static bool env_flag(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

bool switch_no_dialogs() {
  // Read once, on the first call; later changes to the environment are not seen.
  static const bool on = env_flag("BRUMLAKI_NO_DIALOGS");
  return on;
}

bool switch_clobber_backbuffer() {
  static const bool on = env_flag("BRUMLAKI_CLOBBER_BACKBUFFER");
  return on;
}

bool switch_whole_frame() {
  static const bool on = env_flag("BRUMLAKI_WHOLE_FRAME");
  return on;
}

bool switch_keep_libraries() {
  static const bool on = env_flag("BRUMLAKI_KEEP_LIBRARIES");
  return on;
}

const char* switch_store_fault() {
  // Unlike the flags, this is read again on every call, and an empty value counts as unset.
  const char* value = std::getenv("BRUMLAKI_STORE_FAULT");
  return value != nullptr && *value != '\0' ? value : nullptr;
}
