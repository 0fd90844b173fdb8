// The section file, as the registration program loads it (with its rating files absent) and
// as the round programs read it.
#include "common/files/section.h"

#include "common/files/section_file.h"
#include "fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterFolder();
  fuzz::Write("T1.A", std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::Remove("T1.AEL");
  fuzz::Remove("T1.AFI");
  static common::Config config;
  config.names[1] = "MAGISTRALE";
  config.rounds[1] = 7;
  static common::Section section;
  for (bool paired : {false, true}) {
    fuzz::Run([&] {
      common::LoadSection("T1", config, 'A', section,
                          {.refuse_paired = !paired, .keep_pairing = paired});
    });
    fuzz::Run([&] {
      common::OpenSectionFile("T1", 'A', section);
      common::ReadSectionBody(section, section.current_round != 0);
    });
  }
  return 0;
}
