// Fuzz target: the best results reader with any bytes as the file. Whatever
// it reads is a record the game could have written (a solve, with step
// letters only, within the limits), and the text written back for it reads
// as the same records.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "persist/level_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzTempPath file("records.txt");
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const LevelRecords parsed = parse_level_records(bytes);
  for (const auto& [key, record] : parsed) {
    FUZZ_CHECK(record.pushes >= 1 && record.pushes <= LEVEL_RECORD_MAX_PUSHES);
    FUZZ_CHECK(!record.steps.empty() && static_cast<int>(record.steps.size()) <= LEVEL_RECORD_MAX_STEPS);
    FUZZ_CHECK(record.steps.find_first_not_of("PLGD") == std::string::npos);
  }
  FUZZ_CHECK(parse_level_records(level_records_text(parsed)) == parsed);

  file.write(bytes);
  const bool ours = static_cast<long long>(size) <= LEVEL_RECORDS_MAX_BYTES;
  FUZZ_CHECK(load_level_records_from(file.path) == (ours ? parsed : LevelRecords{}));
  return 0;
}
