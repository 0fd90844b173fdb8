// The current-tournament file and the tournament listing: the input is "SIGLA.5", byte 0,
// "LISTA".
#include "common/files/tournament.h"
#include "fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterFolder();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  fuzz::Write("SIGLA.5", fuzz::Part(input, 0));
  // Without a byte 0 in the input, Part gives nothing for index 1 and LISTA is written empty.
  fuzz::Write("LISTA", fuzz::Part(input, 1));
  fuzz::Run([&] {
    std::string code;
    // A refused file passes; a code reported as loaded must also satisfy the validity check, or
    // the run aborts.
    if (common::LoadTournamentCode(&code) && !common::IsValidTournamentCode(code)) std::abort();
  });
  fuzz::Run([&] {
    sup::OpenFile(common::kTournamentListing, sup::FileMode::kInput, 1);
    for (const std::string& code : common::ReadTournamentCodes(1))
      if (!common::IsValidTournamentCode(code)) std::abort();
    sup::CloseFile(1);
  });
  return 0;
}
