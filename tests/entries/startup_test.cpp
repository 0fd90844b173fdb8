// ENTRIES from its start: the chooser, a new tournament, the program menu, the configuration
// and the hand-over keys, driven by key scripts.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "entries/entries.h"
#include "harness/config_file.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"

namespace {

namespace fs = std::filesystem;
using harness::ProgramRun;
using sup::KeyScript;

const std::string kConfig =
    harness::ConfigFile({.names = {"MAGISTRALE", "1'NAZIONALE", "2'NAZIONALE", "3'NAZIONALE", "--"},
                         .rounds = {9, 8, 8, 8, 8}});

using harness::ScreenHas;

// A tournament T1 in use, with its configuration and five empty sections.
void TournamentT1(ProgramRun& run) {
  harness::TournamentInPlay(run, kConfig);
  for (const char* s : {"A", "B", "C", "D", "E"})
    run.WriteFile(std::string("T1.") + s, "\"OPEN\",8,0,0\r\n");
}

TEST(EntriesStart, NewTournamentInAnEmptyFolder) {
  ProgramRun run;
  // No "SIGLA.5": the chooser at once, offering 1 for a new tournament.
  run.Run(entries::EntriesMain, KeyScript(), "ENTRIES");
  EXPECT_TRUE(ScreenHas(run, "Se vuoi iniziare un nuovo Torneo scrivi il numero :      1"));
  EXPECT_TRUE(run.HasFile("LISTA"));

  run.Run(entries::EntriesMain,
          KeyScript().Line("1").Line("X/1").Enter().Line("OPEN CITTA").Key('Z').Key('C'),
          "ENTRIES");
  EXPECT_EQ(run.ReadFile("SIGLA.5"), "\"X-1\"\r\n");
  for (const char* s : {"A", "B", "C", "D", "E"})
    EXPECT_EQ(run.ReadFile(std::string("X-1.") + s), "\"OPEN CITTA\",11,0,0\r\n") << s;
  EXPECT_FALSE(run.HasFile("X-1.AEL"));
  // "Z" and "C" wrote the configuration: default names, rounds never set, the flag " 0 ".
  EXPECT_EQ(run.ReadFile("X-1.CFG"),
            harness::ConfigFile(
                {.rounds = {0, 0, 0, 0, 0}, .city = "", .arbiter = "", .start_date = ""}));
  EXPECT_EQ(run.RowTrimmed(22).substr(17), "Sigla del Festival in linea:  X-1");
}

TEST(EntriesStart, ProgramMenuScreenAndHandOverKeys) {
  struct Case {
    KeyScript keys;
    const char* started;
  };
  const Case cases[] = {{KeyScript().Key('S').Key('f'), "ROUNDS"},
                        {KeyScript().Key('L'), "NATRATE"},
                        {KeyScript().Key('0').Enter(), "LAUNCHER"}};
  for (const Case& c : cases) {
    ProgramRun run;
    TournamentT1(run);
    sup::RunEnd end = run.Run(entries::EntriesMain, c.keys, "ENTRIES");
    EXPECT_EQ(end.kind, sup::RunEnd::kStarted);
    EXPECT_EQ(end.program, c.started);
  }
  ProgramRun run;
  TournamentT1(run);
  run.Run(entries::EntriesMain, KeyScript(), "ENTRIES");
  EXPECT_EQ(run.RowTrimmed(3), std::string(24, ' ') + "PROGRAMMA  ISCRIZIONI");
  // "  turni" at the next print zone, column 29.
  EXPECT_EQ(run.RowTrimmed(5), "A  =  TORNEO MAGISTRALE" + std::string(5, ' ') + "  turni 9");
  EXPECT_EQ(run.RowTrimmed(9), "E  =  TORNEO --" + std::string(13, ' ') + "  turni 8");
  EXPECT_EQ(run.RowTrimmed(18), "S  =  Salva come T1.zip il Torneo in corso");
}

TEST(EntriesStart, PlannedRoundsAreAskedForANewSection) {
  ProgramRun run;
  TournamentT1(run);
  run.WriteFile("T1.CFG", harness::ConfigFile({.names = {"MAGISTRALE", "B", "C", "D", "E"},
                                               .rounds = {0, 8, 8, 8, 8},
                                               .texts = false}));
  run.WriteFile("T1.A", "\"OPEN\",11,0,0\r\n");  // as a new tournament writes it
  // Section A has no records and no planned rounds: 3 and 12 are refused, 8 accepted. Then
  // choosing B saves A with its 8 rounds.
  run.Run(entries::EntriesMain,
          KeyScript().Key('A').Line("3").Line("12").Line("8E9").Line("8").Key('0').Key('B'),
          "ENTRIES");
  EXPECT_EQ(run.ReadFile("T1.A"), "\"OPEN\",8,0,0\r\n");
}

// T1's configuration once section A is renamed MAGISTRALX and planned at 11 rounds.
const std::string kConfigOfMagistralx =
    harness::ConfigFile({.names = {"MAGISTRALX", "1'NAZIONALE", "2'NAZIONALE", "3'NAZIONALE", "--"},
                         .rounds = {11, 8, 8, 8, 8}});

TEST(EntriesStart, ConfigurationRecheckWalk) {
  KeyScript keys;
  keys.Key('Z').Key('R');
  keys.Ext(sup::kDelete).Type("X").Enter();  // name A: "MAGISTRALX"
  // Rounds A: 12 and 15 are refused with a message (no later program plays past round 11), and
  // so is an exponent; the field starts again from the value it had.
  {
    ProgramRun first;
    TournamentT1(first);
    first.Run(entries::EntriesMain, KeyScript(keys).Key(8).Key(8).Line("12"), "ENTRIES");
    EXPECT_EQ(first.RowTrimmed(24), "NUMERO TURNI NON AMMESSO: AL MASSIMO 11");
    EXPECT_EQ(first.Text(13, 65, 2), " 9");
    EXPECT_EQ(first.Beeps(), 1);
  }
  for (const char* refused : {"15", "1E"}) keys.Key(8).Key(8).Line(refused);
  keys.Key(8).Key(8).Line("11");
  for (int i = 0; i < 4 * 2 + 3; ++i) keys.Enter();  // the rest as they are
  keys.Key('C');
  ProgramRun run;
  TournamentT1(run);
  run.Run(entries::EntriesMain, keys, "ENTRIES");
  EXPECT_EQ(run.ReadFile("T1.CFG"), kConfigOfMagistralx);
  EXPECT_EQ(run.Beeps(), 2);
}

TEST(EntriesStart, AHangUpSavesTheConfigurationAnswered) {
  // Name and rounds of section A answered, the name of B being typed.
  KeyScript keys;
  keys.Key('Z').Key('R').Ext(sup::kDelete).Type("X").Enter().Key(8).Key(8).Line("11").Type("Q");
  ProgramRun run;
  TournamentT1(run);
  const sup::RunEnd end = run.Run(entries::EntriesMain, keys.Signal(SIGHUP), "ENTRIES");
  EXPECT_EQ(end.exit_code, 128 + SIGHUP);
  EXPECT_EQ(run.ReadFile("T1.CFG"), kConfigOfMagistralx);
}

TEST(EntriesStart, ChoosingATournamentRestartsOnIt) {
  ProgramRun run;
  TournamentT1(run);
  run.WriteFile("T2.A", "\"SECONDO\",8,0,0\r\n");
  harness::Programs()["ENTRIES"] = entries::EntriesMain;
  auto programs = run.Chain("ENTRIES", KeyScript().Key('0').Line("2"));
  EXPECT_EQ(programs, (std::vector<std::string>{"ENTRIES", "ENTRIES"}));
  EXPECT_EQ(run.ReadFile("SIGLA.5"), "\"T2\"\r\n");
  // T2 has no configuration: it is written anew with 8 rounds.
  EXPECT_EQ(run.ReadFile("T2.CFG").substr(0, 16), "\"MAGISTRALE\",8\r\n");
  EXPECT_EQ(run.RowTrimmed(22).substr(17), "Sigla del Festival in linea:  T2");
}

// A configuration written anew keeps the rounds a section's file plans of its own, those typed
// at "NUMERO TURNI" among them; the others get 8.
TEST(EntriesStart, AConfigurationWrittenAnewKeepsTheRoundsASectionPlans) {
  struct Case {
    const char* what;
    std::string section;  // T2.A
    int written;
  };
  const std::string player = "\"ROSSI MARIO              TO 1N\"\r\n";
  const Case cases[] = {
      {"rounds typed at NUMERO TURNI", "\"SECONDO\",4,0,0\r\n", 4},
      {"one round", "\"SECONDO\",1,0,0\r\n", 1},
      {"11 rounds over a player", "\"SECONDO\",11,0,1\r\n" + player, 11},
      {"a new tournament's 11 before its first player", "\"SECONDO\",11,0,0\r\n", 8},
      {"no rounds", "\"SECONDO\",0,0,0\r\n", 8},
      {"more than the tables hold", "\"SECONDO\",12,0,0\r\n", 8},
      {"a header cut short", "\"SECONDO\",4,0", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    TournamentT1(run);
    run.WriteFile("T2.A", c.section).WriteFile("SIGLA.5", "\"T2\"\r\n");
    run.Run(entries::EntriesMain, KeyScript(), "ENTRIES");
    const std::vector<std::string> lines = harness::CrlfLines(run.ReadFile("T2.CFG"));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "\"MAGISTRALE\"," + std::to_string(c.written));
    // The sections without a file get 8.
    EXPECT_EQ(lines[4], "\"ESORDIENTI\",8");
    EXPECT_EQ(run.ReadFile("T2.A"), c.section);
    EXPECT_TRUE(run.RowTrimmed(5).ends_with("turni " + std::to_string(c.written)))
        << harness::ScreenText(run);
  }
}

// Any file of a code's names counts, one that cannot be read too: the new tournament would
// write over it, or beside a configuration it cannot read.
TEST(EntriesStart, ExistingCodeIsNeverOverwritten) {
  struct Case {
    const char* what;
    const char* typed;
    std::function<void(ProgramRun&)> put;
  };
  const Case cases[] = {
      {"a section file", "T1",
       [](ProgramRun& run) { run.WriteFile("T1.A", "\"PRECIOUS\",8,0,0\r\n"); }},
      {"a configuration alone", "N1", [](ProgramRun& run) { run.WriteFile("N1.CFG", kConfig); }},
      {"a configuration that is a folder", "N1",
       [](ProgramRun& run) { fs::create_directory(fs::path(run.dir()) / "N1.CFG"); }},
      {"a configuration linked out of the folder", "N1",
       [](ProgramRun& run) { run.LinkOutOfFolder("N1.CFG"); }},
      {"a section file that is a folder, in another case", "N1",
       [](ProgramRun& run) { fs::create_directory(fs::path(run.dir()) / "n1.c"); }},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    TournamentT1(run);
    c.put(run);
    const auto before = run.StoredContents();
    run.Run(entries::EntriesMain, KeyScript().Key('0').Line("2").Line(c.typed), "ENTRIES");
    EXPECT_TRUE(ScreenHas(run, "ESISTE GIA' UN TORNEO CON QUESTA SIGLA")) << c.what;
    EXPECT_EQ(run.StoredContents(), before) << c.what;
  }
}

// "SIGLA.5" names the tournament in play: missing, empty or naming no file stem, there is none
// and the chooser comes; there but unreadable, its error shows, and the chooser, which would
// write it anew, never comes.
TEST(EntriesStart, TheTournamentInPlayOrTheChooser) {
  struct Case {
    const char* what;
    std::function<void(ProgramRun&)> put;
    bool chooser;  // else error 75 at step 57
  };
  const Case cases[] = {
      {"no file", [](ProgramRun&) {}, true},
      {"an empty file", [](ProgramRun& run) { run.WriteFile("SIGLA.5", ""); }, true},
      {"no file stem", [](ProgramRun& run) { run.WriteFile("SIGLA.5", "\"../X\"\r\n"); }, true},
      {"a folder", [](ProgramRun& run) { fs::create_directory(fs::path(run.dir()) / "SIGLA.5"); },
       false},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.WriteFile("T1.A", "\"OPEN\",8,0,0\r\n");
    c.put(run);
    const auto before = run.StoredContents();
    run.Run(entries::EntriesMain, KeyScript(), "ENTRIES");
    EXPECT_EQ(ScreenHas(run, "Se vuoi iniziare un nuovo Torneo scrivi il numero :      2"),
              c.chooser)
        << c.what << "\n"
        << harness::ScreenText(run);
    EXPECT_EQ(ScreenHas(run, " 75" + std::string(12, ' ') + "57"), !c.chooser)
        << c.what << "\n"
        << harness::ScreenText(run);
    EXPECT_EQ(ScreenHas(run, "Errore di accesso al file o alla cartella"), !c.chooser) << c.what;
    EXPECT_EQ(run.StoredContents(), before) << c.what;
  }
}

TEST(EntriesStart, RefusedNewCodeSaysItsOwnReason) {
  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {"A?B", "SIGLA NON VALIDA: non puo' contenere ? [ ]"},
      {"T[1]", "SIGLA NON VALIDA: non puo' contenere ? [ ]"},
      {"-X", "SIGLA NON VALIDA: non puo' iniziare con -"},
      {"/X", "SIGLA NON VALIDA: non puo' iniziare con -"},  // a slash becomes "-"
  };
  for (const Case& c : cases) {
    ProgramRun run;
    TournamentT1(run);
    run.Run(entries::EntriesMain, KeyScript().Key('0').Line("2").Line(c.typed), "ENTRIES");
    // The prompt and the typed code stay; the chooser's lines below give way to the reason.
    EXPECT_EQ(run.RowTrimmed(20), std::string(9, ' ') + "SIGLA DEL NUOVO TORNEO :" + c.typed +
                                      std::string(7 - std::string(c.typed).size(), '_'))
        << c.typed;
    EXPECT_EQ(run.RowTrimmed(22), std::string(9, ' ') + c.message) << c.typed;
    EXPECT_EQ(run.RowTrimmed(23), std::string(9, ' ') + "batti un tasto") << c.typed;
    EXPECT_EQ(run.RowTrimmed(24), "") << c.typed;
    EXPECT_EQ(run.ReadFile("SIGLA.5"), "\"T1\"\r\n") << c.typed;
  }
}

TEST(EntriesStart, MissingSectionFileAndUnexpectedError) {
  {
    ProgramRun run;
    TournamentT1(run);
    run.WriteFile("T1.C", "\"OPEN\",8,0,300\r\n");  // a count no section can have
    sup::RunEnd end = run.Run(entries::EntriesMain, KeyScript().Key('C').Key(' '), "ENTRIES");
    EXPECT_TRUE(ScreenHas(run, " 9             3405"));
    EXPECT_TRUE(ScreenHas(run, "Indice fuori dai limiti della tabella"));
    EXPECT_TRUE(ScreenHas(run, "batti un tasto"));
    EXPECT_EQ(end.program, "LAUNCHER");
  }
  {
    ProgramRun run;
    TournamentT1(run);
    std::remove((run.dir() + "/T1.B").c_str());
    // The chooser after a missing section file; leaving it ends ENTRIES with the prompt.
    sup::RunEnd end =
        run.Run(entries::EntriesMain, KeyScript().Key('B').Enter().Key(' '), "ENTRIES");
    EXPECT_EQ(end.kind, sup::RunEnd::kEnded);
    EXPECT_TRUE(ScreenHas(run, "Press any key to continue"));
  }
}

TEST(EntriesStart, ChooserShowsAtMostAHundred) {
  ProgramRun run;
  for (int i = 1; i <= 101; ++i) run.WriteFile("C" + std::to_string(1000 + i) + ".A", "");
  run.Run(entries::EntriesMain, KeyScript(), "ENTRIES");
  EXPECT_TRUE(ScreenHas(run, "96 - C1096"));
  EXPECT_FALSE(ScreenHas(run, "C1101"));
  EXPECT_TRUE(ScreenHas(run, "se ne elencano 100"));
}

}  // namespace
