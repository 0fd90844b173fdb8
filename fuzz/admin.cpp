// The administration file CODE.ADC, as LEDGER opens a section with it, lists it and reports
// from it; the other files are the base tournament's.
#include "arbiter_keys.h"
#include "fuzz_program.h"
#include "ledger/ledger.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::LayBase();
  fuzz::Write("T1.ADC", std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::RunProgram({"LEDGER", ledger::LedgerMain, fuzz::LedgerKeys()});
  return 0;
}
