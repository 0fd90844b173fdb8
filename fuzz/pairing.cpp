// The previous-pairing file and the withdrawals file of a section of six players, and a
// section file whose pairing list is the input.
#include "common/files/section_file.h"
#include "fuzz_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterFolder();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  fuzz::Write("T1.ATP", input);
  static common::Section section;
  section.letter = 'A';
  section.count = 6;
  fuzz::Run([&] {
    std::array<int, common::kMaxRecords + 1> pairing{};
    common::ReadPreviousPairing("T1", section, pairing);
    for (int k = 1; k <= section.count; ++k)
      if (pairing[k] < 0 || pairing[k] > section.count) std::abort();
  });
  fuzz::Write("T1.ART", input);
  fuzz::Run([&] {
    // What ROUNDS takes from the withdrawals file: players of the section, each once.
    std::string players;
    section.current_round = 3;
    if (common::ReadWithdrawals("T1", section, players) != common::WithdrawalsFound::kThisRound)
      return;
    std::array<bool, common::kMaxRecords + 1> seen{};
    for (char c : players) {
      const int p = static_cast<unsigned char>(c);
      if (p < 1 || p > section.count || seen[p]) std::abort();
      seen[p] = true;
    }
  });
  fuzz::Write("T1.A", "\"OPEN\",7,1,6\r\n" + std::string(input));
  fuzz::Run([&] {
    common::Section read;
    common::LoadSectionFile("T1", common::Config{}, 'A', read, {});
    for (int k = 1; k <= read.count; ++k)
      if (read.pairing[k] < 1 || read.pairing[k] > read.count) std::abort();
  });
  return 0;
}
