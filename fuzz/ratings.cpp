// The national and international rating files of a section of four players: the input is
// the national file, byte 0, the international file. The section's load reads them, then the
// programs' other ways: texts, files that must exist, files that must not be short.
#include "common/files/rating_files.h"
#include "common/files/section.h"
#include "fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterFolder();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  fuzz::Write("T1.AEL", fuzz::Part(input, 0));
  fuzz::Write("T1.AFI", fuzz::Part(input, 1));
  static common::Section section;
  section.letter = 'A';
  section.count = 4;
  fuzz::Run([&] { common::LoadRatings("T1", section); });
  fuzz::Run([&] {
    static std::array<std::string, common::kMaxRecords + 1> texts;
    common::ReadNationalTexts("T1", section, {.must_exist = true}, texts);
  });
  fuzz::Run([&] { common::ReadNationalRatings("T1", section, {.short_ends = true}); });
  fuzz::Run([&] { common::ReadInternationalRatings("T1", section, {.must_exist = true}); });
  return 0;
}
