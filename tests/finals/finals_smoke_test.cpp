// The program starts and ends in a folder without a tournament.
#include <gtest/gtest.h>

#include "finals/finals.h"
#include "harness/program_run.h"

TEST(FinalsSmoke, Starts) {
  harness::ProgramRun run;
  run.Run(finals::FinalsMain, sup::KeyScript(), "FINALS");
  SUCCEED();
}
