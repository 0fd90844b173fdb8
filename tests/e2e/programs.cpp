// The programs a chain follows, by the names they start one another with.
#include "entries/entries.h"
#include "finals/finals.h"
#include "harness/program_run.h"
#include "rounds/rounds.h"

namespace {
const bool registered = [] {
  harness::Programs()["ENTRIES"] = entries::EntriesMain;
  harness::Programs()["ROUNDS"] = rounds::RoundsMain;
  harness::Programs()["FINALS"] = finals::FinalsMain;
  return true;
}();
}  // namespace
