// The program starts and ends in a folder without a tournament.
#include <gtest/gtest.h>

#include "rounds/rounds.h"
#include "harness/program_run.h"

TEST(RoundsSmoke, Starts) {
  harness::ProgramRun run;
  run.Run(rounds::RoundsMain, sup::KeyScript(), "ROUNDS");
  SUCCEED();
}
