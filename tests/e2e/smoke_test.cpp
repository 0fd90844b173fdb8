/*
 * Runs ENTRIES on scripted keys and checks which program follows.
 */
#include <gtest/gtest.h>

#include "harness/program_run.h"

// ASSERT_GE ends the test before programs[1] could overrun.
TEST(Chain, EntriesHandsOverToRounds) {
  harness::ProgramRun run;
  auto programs = run.Chain("ENTRIES", sup::KeyScript().Line("1").Line("T1").Line("OPEN").Key('F'));
  ASSERT_GE(programs.size(), 2u);
  EXPECT_EQ(programs[1], "ROUNDS");
}
