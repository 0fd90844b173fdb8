// The member-code file CODE.AID, the rating-change file CODE.AIV and the international data
// file CODE.ACO: the input is the first, byte 0, the second, byte 0, the third. NATRATE and
// INTRATE read them through their menus; the other files are the base tournament's.
#include "arbiter_keys.h"
#include "fuzz_program.h"
#include "intrate/intrate.h"
#include "natrate/natrate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (const auto& program :
       {fuzz::Program{"NATRATE", natrate::NatrateMain, fuzz::NatrateKeys()},
        fuzz::Program{"INTRATE", intrate::IntrateMain, fuzz::IntrateKeys()}}) {
    fuzz::LayBase();
    fuzz::Write("T1.AID", fuzz::Part(input, 0));
    fuzz::Write("T1.AIV", fuzz::Part(input, 1));
    fuzz::Write("T1.ACO", fuzz::Part(input, 2));
    fuzz::RunProgram(program);
  }
  return 0;
}
