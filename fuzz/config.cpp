// The tournament configuration file.
#include "common/files/tournament.h"
#include "fuzz_reader.h"

// The input replaces T1.CFG and is read into a fresh Config, so no values carry over between
// inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnterFolder();
  fuzz::Write("T1.CFG", std::string_view(reinterpret_cast<const char*>(data), size));
  common::Config config;
  fuzz::Run([&] { common::LoadSectionConfig("T1", config); });
  return 0;
}
