// The national and international rating files of a section of four players: the input is
// the national file, byte 0, the international file.
#include "common/section.h"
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
  return 0;
}
