// Eight programs over a finished base tournament of which one file is the input: byte 0 of
// the input chooses the program, byte 1 the file, the rest is the file's bytes. Each program
// walks its menus with the keys an arbiter types, so every reader it has meets the file.
#include <iterator>

#include "arbiter_keys.h"
#include "fuzz_program.h"
#include "interim/interim.h"
#include "intlist/intlist.h"
#include "intrate/intrate.h"
#include "launcher/launcher.h"
#include "ledger/ledger.h"
#include "natlist/natlist.h"
#include "natrate/natrate.h"
#include "review/review.h"

namespace {

// The files a program may read, in the order byte 1 counts them.
constexpr const char* kFiles[] = {
    "SIGLA.5", "T1.CFG", "T1.A",         "T1.AEL",     "T1.AFI",          "T1.AID",     "T1.AIV",
    "T1.ACO",  "T1.ADC", "DUDAVARA.TXT", "WRLST3.TXT", "players_FRL.TXT", "README7.txt"};

const fuzz::Program& ProgramOf(unsigned char selector) {
  static const fuzz::Program programs[] = {
      {"LEDGER", ledger::LedgerMain, fuzz::LedgerKeys()},
      {"NATRATE", natrate::NatrateMain, fuzz::NatrateKeys()},
      {"INTRATE", intrate::IntrateMain, fuzz::IntrateKeys()},
      {"INTERIM", interim::InterimMain, fuzz::InterimKeys()},
      {"REVIEW", review::ReviewMain, fuzz::ReviewKeys()},
      {"LAUNCHER", launcher::LauncherMain, fuzz::LauncherKeys()},
      {"NATLIST", natlist::NatlistMain, fuzz::NatlistKeys(), sup::FolderUse::kReadsOnly},
      {"INTLIST", intlist::IntlistMain, fuzz::IntlistKeys()},
  };
  return programs[selector % std::size(programs)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  fuzz::LayBase();
  fuzz::Write(kFiles[data[1] % std::size(kFiles)],
              std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
  fuzz::RunProgram(ProgramOf(data[0]));
  return 0;
}
