// The planned rounds typed for a section whose configuration gives none ("NUMERO TURNI"): they
// stand after the section is loaded again, in ENTRIES or after its restart, are written with
// every save, and ROUNDS plays the section with them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/entries.h"
#include "harness/program_run.h"

namespace {

using sup::KeyScript;

// Section A of no rounds in the configuration, the others of 8.
const char* kConfig =
    "\"MAGISTRALE\",0\r\n\"1'NAZIONALE\",8\r\n\"2'NAZIONALE\",8\r\n\"3'NAZIONALE\",8\r\n"
    "\"ESORDIENTI\",8\r\nTORINO\r\nBIANCHI\r\n1 MAGGIO\r\n 0 \r\n";

TEST(PlannedRounds, TheRoundsTypedStandInEntriesAndRounds) {
  harness::ProgramRun run;
  run.Fixture("new-tournament").WriteFile("T1.CFG", kConfig);
  // As a new tournament writes it: the program's maximum in the header.
  run.WriteFile("T1.A", "\"OPEN\",11,0,0\r\n");

  // 7 rounds typed; the section kept in memory is not asked again; two players registered; B
  // chosen, then A again (loaded from its file), then B: A saved once more.
  KeyScript keys = KeyScript().Key('A').Line("7").Key('0').Key('A').Key('1');
  for (const char* name : {"ROSSI MARIO", "BIANCHI LUCA"})
    keys.Line(name).Line("TO").Enter().Line("1800").Enter().Enter();
  keys.Enter().Key('0').Key('B').Key('0').Key('A').Key('0').Key('B');
  run.Run(entries::EntriesMain, keys, "ENTRIES");
  EXPECT_EQ(run.ReadFile("T1.A").substr(0, 15), "\"OPEN\",7,0,2\r\n\"");

  // ENTRIES started again finds them in the header.
  run.Run(entries::EntriesMain, KeyScript().Key('A'), "ENTRIES");
  EXPECT_EQ(run.Text(4, 11, 33), " NOME FESTIVAL: OPEN - Turni: 7  ");

  // Round 1 made, ROUNDS takes its result and writes the section with the same rounds.
  KeyScript round = KeyScript().Key('A').Key('7').Key(' ').Key('1').Key('1').Key('F');
  round.Key('A').Key('1').Line("1").Key('1');
  EXPECT_EQ(run.Chain("ENTRIES", round), (std::vector<std::string>{"ENTRIES", "ROUNDS"}));
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);
  const std::string section = run.ReadFile("T1.A");
  EXPECT_EQ(section.substr(0, 14), "\"OPEN\",7,1,2\r\n") << section;
}

// A configuration that gives a section rounds, one at the fewest, stands over its header.
TEST(PlannedRounds, OneRoundInTheConfigurationStandsOverTheHeader) {
  harness::ProgramRun run;
  std::string config = kConfig;
  config.replace(config.find(",0\r\n"), 2, ",1");
  run.Fixture("new-tournament").WriteFile("T1.CFG", config);
  run.WriteFile("T1.A", "\"OPEN\",7,0,0\r\n");
  run.Run(entries::EntriesMain, KeyScript().Key('A'), "ENTRIES");
  EXPECT_EQ(run.Text(4, 11, 33), " NOME FESTIVAL: OPEN - Turni: 1  ");
}

}  // namespace
