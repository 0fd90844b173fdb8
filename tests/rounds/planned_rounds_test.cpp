// The planned rounds of a section: the configuration's when it holds them, else the header's.
#include <gtest/gtest.h>

#include <memory>

#include "fixtures.h"
#include "state.h"

namespace {

// Loads one section file, whose header plans 5 rounds, with 0 and then 7 rounds configured, and
// checks the planned rounds left in the state.
TEST(RoundsLoad, HeaderRoundsStandWhenTheConfigurationHasNone) {
  for (int configured : {0, 7}) {
    harness::ProgramRun run;
    rounds_test::SectionFile s;
    s.planned = 5;
    s.round = 1;
    s.pairing = {1, 2, 3, 4};
    s.records = {
        rounds_test::Head("ROSSI MARIO") + "002B", rounds_test::Head("BIANCHI LUCA") + "001N",
        rounds_test::Head("VERDI ANNA") + "004B", rounds_test::Head("NERI PAOLO") + "003N"};
    rounds_test::WriteSection(run, 'A', s);
    // Neither pass expects -1, so a load that fails before the assignment below cannot pass the
    // check.
    int planned = -1;
    run.Run([&] {
      sup::InstallHandler(true);
      auto r = std::make_unique<rounds::Rounds>();
      r->code = "T1";
      // Set by hand before the load, which reads it; entry 1 belongs to section A.
      r->config.rounds[1] = configured;
      rounds::LoadSection(*r, 'A');
      planned = r->section.planned_rounds;
      return 0;
    });
    EXPECT_EQ(planned, configured ? configured : 5);
  }
}

}  // namespace
