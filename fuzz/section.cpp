// The section file, as the registration program loads it (with its rating files absent) and
// as the round programs read it.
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
      common::SectionLoadRules rules = common::kRegistrationLoad;
      if (paired) {
        rules.round = common::SectionLoadRules::Round::kAny;
        rules.round_in_table = true;
        rules.pairing = common::PairingList::kChecked;
      }
      common::LoadSectionFile("T1", config, 'A', section, rules);
    });
    fuzz::Run(
        [&] { common::LoadSectionFile("T1", config, 'A', section, {.each_player_once = paired}); });
  }
  return 0;
}
