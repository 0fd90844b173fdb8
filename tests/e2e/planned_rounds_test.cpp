// The planned rounds typed for a section whose configuration gives none ("NUMERO TURNI"): they
// are written into its header as soon as they are typed and with every save after, stand after
// the section is loaded again, in ENTRIES or after its restart, and ROUNDS plays the section
// with them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "entries/entries.h"
#include "finals/finals.h"
#include "harness/config_file.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"
#include "interim/interim.h"
#include "intrate/intrate.h"
#include "intrate/report_fixture.h"
#include "natrate/natrate.h"
#include "own_mounts.h"
#include "rounds/rounds.h"
#include "support/files.h"
#include "support/test_hooks.h"

namespace {

using sup::KeyScript;

// Section A of no rounds in the configuration, the others of 8.
const std::string kConfig = harness::ConfigFile({.rounds = {0, 8, 8, 8, 8}});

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

// A section without players whose configuration gives it no rounds is asked them only while
// it plans none of its own: a header of 0, or of the program's maximum that a new tournament
// writes. The rounds typed are in the header as soon as they are taken, before any player is
// registered (the run stops at the section menu, nothing saved after it), and the next load
// shows them without asking.
TEST(PlannedRounds, AskedOnlyWhileTheSectionPlansNoneAndOnDiskAtOnce) {
  struct Case {
    const char* what;
    int configured;
    int header;
    bool asked;
    int shown;
    int players = 0;
  };
  const Case cases[] = {
      {"a header of 0", 0, 0, true, 7},
      {"a new tournament's header of 11", 0, 11, true, 7},
      {"a header of 10", 0, 10, false, 10},
      {"a header of 1", 0, 1, false, 1},
      {"a configuration of 1 over a header of 11", 1, 11, false, 1},
      {"a configuration of 11 over a header of 0", 11, 0, false, 11},
      {"a header of 11 over a player", 0, 11, false, 11, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness::ProgramRun run;
    run.Fixture("new-tournament")
        .WriteFile("T1.CFG", harness::ConfigFile({.rounds = {c.configured, 8, 8, 8, 8}}));
    const std::string records = c.players ? "\"ROSSI MARIO              TO 1N\"\r\n" : "";
    const std::string count = "," + std::to_string(c.players) + "\r\n";
    run.WriteFile("T1.A", "\"OPEN\"," + std::to_string(c.header) + ",0" + count + records);
    KeyScript keys = KeyScript().Key('A');
    if (c.asked) keys.Line("7");
    run.Run(entries::EntriesMain, keys, "ENTRIES");
    const std::string rounds = "OPEN - Turni: " + std::to_string(c.shown) + " ";
    EXPECT_TRUE(harness::ScreenHas(run, rounds)) << harness::ScreenText(run);
    EXPECT_EQ(run.ReadFile("T1.A"), "\"OPEN\"," + std::to_string(c.shown) + ",0" + count + records);

    run.Run(entries::EntriesMain, KeyScript().Key('A'), "ENTRIES");
    EXPECT_TRUE(harness::ScreenHas(run, rounds)) << harness::ScreenText(run);
  }
}

// The disk that fills up once the answer is typed, at the save it calls for.
harness::ProgramRun* filling_run = nullptr;
bool disk_filled = false;
void FillOnceTheKeysAreTyped() {
  if (disk_filled || filling_run->KeysLeft() != 0) return;
  disk_filled = true;
  if (!e2e::FillDisk(filling_run->dir())) std::fprintf(stderr, "the disk could not be filled\n");
}

// The rounds typed where the disk has no room left for them: the save's error in words, the
// header as it was and nothing half-written beside it, and the program ends, as after any error
// it cannot go on from.
TEST(PlannedRounds, TheRoundsTypedOnAFullDiskAreTheSavesErrorAndTheHeaderStays) {
  harness::ProgramRun run;
  run.Fixture("new-tournament").WriteFile("T1.CFG", kConfig);
  run.WriteFile("T1.A", "\"OPEN\",11,0,0\r\n");
  const std::map<std::string, std::string> files = run.Contents();
  const int status = e2e::InChild(
      true, [&] { return e2e::SmallDiskOver(run.dir(), files); },
      [&] {
        filling_run = &run;
        sup::detail::SetFileChangeHook(FillOnceTheKeysAreTyped);
        run.Run(entries::EntriesMain, KeyScript().Key('A').Line("7"), "ENTRIES");
        sup::detail::SetFileChangeHook(nullptr);
        const bool shown = disk_filled && harness::ScreenHas(run, "Disco pieno");
        if (!shown) std::fprintf(stderr, "%s", harness::ScreenText(run).c_str());
        if (run.ReadFile("T1.A") != "\"OPEN\",11,0,0\r\n") return 2;
        for (const std::string& name : run.Files())
          if (name.starts_with(".")) return 3;  // a temporary left
        return shown ? 0 : 1;
      });
  if (status == e2e::kCannotSetUp) GTEST_SKIP() << "no file system of its own to fill";
  EXPECT_EQ(status, 0);
}

// A configuration that gives a section rounds, one at the fewest, stands over its header.
TEST(PlannedRounds, OneRoundInTheConfigurationStandsOverTheHeader) {
  harness::ProgramRun run;
  run.Fixture("new-tournament")
      .WriteFile("T1.CFG", harness::ConfigFile({.rounds = {1, 8, 8, 8, 8}}));
  run.WriteFile("T1.A", "\"OPEN\",7,0,0\r\n");
  run.Run(entries::EntriesMain, KeyScript().Key('A'), "ENTRIES");
  EXPECT_EQ(run.Text(4, 11, 33), " NOME FESTIVAL: OPEN - Turni: 1  ");
}

// Section A after three rounds with every file INTRATE's report reads, its planned rounds in
// the configuration and the header as given.
void SectionAfterThreeRounds(harness::ProgramRun& run, int configured, int header) {
  intrate_test::Tournament(run);
  run.WriteFile("T1.CFG", harness::ConfigFile({.names = {"MAGISTRALE", "B", "C", "D", "E"},
                                               .rounds = {configured, 9, 9, 9, 9},
                                               .flag = std::nullopt}))
      .WriteFile("T1.A", harness::SectionFile("OPEN TORINO", header, 3, intrate_test::kRecords));
}

// A section's planned rounds are the configuration's where its line plans some, else its
// header's, in every program that reads them: the program menus' "turni", the round ROUNDS
// gives over to FINALS and FINALS takes, INTERIM's standings, NATRATE's forecast (none once
// the last round is paired) and the rounds of CODE.elo. The section has played three rounds.
TEST(PlannedRounds, OneRuleInEveryProgramThatReadsThem) {
  struct Case {
    const char* what;
    int configured;
    int header;
    int planned;
  };
  const Case cases[] = {
      {"the configuration's where it plans some", 3, 9, 3},
      {"the header's where the configuration plans none", 0, 3, 3},
      {"one round configured is some", 1, 3, 1},
      {"the configuration's past the round played", 4, 3, 4},
      {"the header's past the round played", 0, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string turni = "turni " + std::to_string(c.planned);
    const bool last = c.planned == 3;
    harness::ProgramRun run;
    SectionAfterThreeRounds(run, c.configured, c.header);
    const std::map<std::string, std::string> files = run.Contents();

    run.Run(entries::EntriesMain, KeyScript(), "ENTRIES");
    EXPECT_TRUE(run.RowTrimmed(5).ends_with(turni)) << harness::ScreenText(run);

    run.Run(rounds::RoundsMain, KeyScript(), "ROUNDS");
    EXPECT_TRUE(run.RowTrimmed(5).ends_with(turni)) << harness::ScreenText(run);
    // ROUNDS keeps a section before its last round and leaves the last to FINALS.
    run.Run(rounds::RoundsMain, KeyScript().Key('A'), "ROUNDS");
    EXPECT_EQ(harness::ScreenHas(run, "PROGRAMMA    T U R N I"), last) << harness::ScreenText(run);

    run.Run(finals::FinalsMain, KeyScript(), "FINALS");
    EXPECT_TRUE(run.RowTrimmed(5).ends_with(turni)) << harness::ScreenText(run);
    run.Run(finals::FinalsMain, KeyScript().Key('A'), "FINALS");
    EXPECT_EQ(harness::ScreenHas(run, "ULTIMO TURNO E CLASSIFICA FINALE"), !last)
        << harness::ScreenText(run);

    run.Run(interim::InterimMain, KeyScript(), "INTERIM");
    EXPECT_TRUE(run.RowTrimmed(5).ends_with(turni)) << harness::ScreenText(run);
    run.Run(interim::InterimMain, KeyScript().Key('A').Key('8').Key('8').Key('1').Type("   "),
            "INTERIM");
    const std::vector<std::string> standings = harness::CrlfLines(run.ReadFile("T1.TXT"));
    ASSERT_FALSE(standings.empty());
    EXPECT_TRUE(standings[0].ends_with("- TURNI " + std::to_string(c.planned))) << standings[0];

    run.Run(natrate::NatrateMain, KeyScript().Key('A').Key('6'), "NATRATE");
    EXPECT_EQ(harness::ScreenHas(run, "ELO ITALIA . . . . . .1"), !last)
        << harness::ScreenText(run);

    run.Run(intrate::IntrateMain, KeyScript().Key('A').Key('1'), "INTRATE");
    const std::vector<std::string> report = harness::CrlfLines(run.ReadFile("T1.elo"));
    ASSERT_GT(report.size(), 4u) << harness::ScreenText(run);
    EXPECT_EQ(report[4], " " + std::to_string(c.planned) + " ");

    // None of them wrote the configuration, nor the section file, which INTERIM cuts only in
    // memory.
    EXPECT_EQ(run.ReadFile("T1.CFG"), files.at("T1.CFG"));
    EXPECT_EQ(run.ReadFile("T1.A"), files.at("T1.A"));
  }
}

// Where the configuration plans no rounds and the header cannot be had, a program menu lists
// the configuration's 0 and is drawn all the same: the section's own load says why. A sound
// header at the tables' limits gives its rounds.
TEST(PlannedRounds, AMenuListsTheConfigurationsFigureWhereNoHeaderCanBeHad) {
  struct Case {
    const char* what;
    const char* section;  // T1.A; nullptr: none, "/": a folder in its place
    int listed;
  };
  const Case cases[] = {
      {"no section file", nullptr, 0},
      {"a folder in its place", "/", 0},
      {"a header cut short", "\"OPEN\",4,0", 0},
      {"planned rounds beyond what a header holds", "\"OPEN\",99999,0,0\r\n", 0},
      {"a current round beyond the tables", "\"OPEN\",4,12,0\r\n", 0},
      {"a record count beyond the tables", "\"OPEN\",4,0,255\r\n", 0},
      {"254 records and round 11", "\"OPEN\",4,11,254\r\n", 4},
      {"a header of 11 rounds", "\"OPEN\",11,0,0\r\n", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness::ProgramRun run;
    run.Fixture("new-tournament").WriteFile("T1.CFG", kConfig);
    std::filesystem::remove(run.dir() + "/T1.A");
    if (c.section != nullptr && std::string(c.section) == "/")
      std::filesystem::create_directory(run.dir() + "/T1.A");
    else if (c.section != nullptr)
      run.WriteFile("T1.A", c.section);
    run.Run(rounds::RoundsMain, KeyScript(), "ROUNDS");
    EXPECT_TRUE(harness::ScreenHas(run, "PROGRAMMA    T U R N I")) << harness::ScreenText(run);
    EXPECT_TRUE(run.RowTrimmed(5).ends_with("turni " + std::to_string(c.listed)))
        << harness::ScreenText(run);
    // Section B, configured, is listed as ever.
    EXPECT_TRUE(run.RowTrimmed(6).ends_with("turni 8")) << harness::ScreenText(run);
  }
}

}  // namespace
