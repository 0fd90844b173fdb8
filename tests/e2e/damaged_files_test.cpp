// A section file whose counts or pairing list cannot be this section's: each program stops at
// its load with error 9 and the load's step, before anything reaches outside a table.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "entries/entries.h"
#include "finals/finals.h"
#include "harness/config_file.h"
#include "harness/program_run.h"
#include "harness/texts.h"
#include "harness/tournament_files.h"
#include "interim/interim.h"
#include "intrate/intrate.h"
#include "ledger/ledger.h"
#include "natrate/natrate.h"
#include "review/review.h"
#include "rounds/rounds.h"
#include "support/files.h"

namespace {

using harness::ProgramRun;
using sup::KeyScript;

const std::string kConfig = harness::ConfigFile();

// Section A with `count` records in the header, `records` records and the pairing list
// `pairing` (written only when the round is not 0).
void WriteSection(ProgramRun& run, int round, int count, int records,
                  const std::vector<std::string>& pairing) {
  std::string file = "\"OPEN\",8," + std::to_string(round) + "," + std::to_string(count) + "\r\n";
  if (round != 0)
    for (const std::string& entry : pairing) file += entry + "\r\n";
  std::string ratings;
  for (int p = 1; p <= records; ++p) {
    std::string record = "GIOCATORE " + std::to_string(p);
    record.resize(25, ' ');
    record += "TO 1N";
    if (round != 0) {
      const int opponent = p % 2 ? p + 1 : p - 1;
      std::string number = "00" + std::to_string(opponent);
      record += number.substr(number.size() - 3) + (p % 2 ? "B" : "N");
    }
    file += "\"" + record + "\"\r\n";
    ratings += "1500,30\r\n";
  }
  harness::TournamentInPlay(run, kConfig);
  run.WriteFile("T1.A", file).WriteFile("T1.AEL", ratings);
}

std::vector<std::string> InOrder(int count) {
  std::vector<std::string> list;
  for (int p = 1; p <= count; ++p) list.push_back(std::to_string(p));
  return list;
}

using harness::ScreenHas;

// The two trap layouts: ROUNDS' sentence, and the code and label in 14-column fields.
std::string RoundsTrap(int label, int code = 9) {
  return "ERRORE MOTORE N' " + std::to_string(code) + " IN LINEA N' " + std::to_string(label) + " ";
}
std::string FieldTrap(int label, int code = 9) { return harness::TrapLine(code, label); }

TEST(DamagedSectionFile, EachLoadStopsWithErrorNineAtItsStep) {
  struct Case {
    const char* what;
    const char* program;
    KeyScript keys;
    int round;  // 8 for FINALS: the last round
    int count;
    int records;
    std::vector<std::string> pairing;
    std::string trap;
  };
  std::vector<std::string> zero = InOrder(6), half = InOrder(6), twice = InOrder(6),
                           beyond = InOrder(6);
  zero[3] = "0";
  half[3] = ".5";  // rounds to 0, half to even
  twice[3] = "2";
  beyond[5] = "7";
  const Case cases[] = {
      {"ENTRIES, 255 records", "ENTRIES", KeyScript().Key('A'), 0, 255, 255, {}, FieldTrap(3405)},
      {"ROUNDS, 255 records", "ROUNDS", KeyScript().Key('A'), 1, 255, 255, InOrder(255),
       RoundsTrap(100)},
      {"ROUNDS, a pairing entry 0", "ROUNDS", KeyScript().Key('A'), 1, 6, 6, zero,
       RoundsTrap(3410)},
      {"ROUNDS, a pairing entry .5", "ROUNDS", KeyScript().Key('A'), 1, 6, 6, half,
       RoundsTrap(3410)},
      {"ROUNDS, a player twice", "ROUNDS", KeyScript().Key('A'), 1, 6, 6, twice, RoundsTrap(3410)},
      {"ROUNDS, an entry past the count", "ROUNDS", KeyScript().Key('A'), 1, 6, 6, beyond,
       RoundsTrap(3410)},
      {"FINALS, 255 records", "FINALS", KeyScript().Key('a'), 8, 255, 255, InOrder(255),
       FieldTrap(3400)},
      {"FINALS, a pairing entry 0", "FINALS", KeyScript().Key('a'), 8, 6, 6, zero, FieldTrap(3410)},
      {"FINALS, a player twice", "FINALS", KeyScript().Key('a'), 8, 6, 6, twice, FieldTrap(3410)},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    WriteSection(run, c.round, c.count, c.records, c.pairing);
    const std::string before = run.ReadFile("T1.A");
    run.OnlyPrograms({c.program});
    run.Chain(c.program, c.keys);
    EXPECT_TRUE(ScreenHas(run, c.trap)) << c.what;
    EXPECT_EQ(run.ReadFile("T1.A"), before) << c.what;  // nothing written over it
  }
}

TEST(DamagedSectionFile, TheLimitsThemselvesLoad) {
  // 254 records, the most a section holds, and a pairing list holding each player once.
  ProgramRun entries;
  WriteSection(entries, 0, 254, 254, {});
  entries.Chain("ENTRIES", KeyScript().Key('A'));
  EXPECT_TRUE(ScreenHas(entries, "254")) << "ENTRIES";
  EXPECT_FALSE(ScreenHas(entries, FieldTrap(3405)));

  ProgramRun rounds;
  std::vector<std::string> reversed = InOrder(254);
  std::reverse(reversed.begin(), reversed.end());
  WriteSection(rounds, 1, 254, 254, reversed);
  rounds.Chain("ROUNDS", KeyScript().Key('A'));
  EXPECT_TRUE(ScreenHas(rounds, "MENU  1 -")) << "ROUNDS";
  EXPECT_TRUE(ScreenHas(rounds, "SCHEDE ( 254 partecipanti - 0 ritirati)"));
}

// Six players paired for round 3: rounds 1 and 2 played, round 3 awaiting its results.
// clang-format off
const std::vector<std::string> kRoundThree = {
    "GIOCATORE 1              TO 1N002B2003N2004B", "GIOCATORE 2              TO 1N001N0005B1006B",
    "GIOCATORE 3              TO 1N004B1001B0005N", "GIOCATORE 4              TO 1N003N1006B2001N",
    "GIOCATORE 5              TO 1N006B2002N1003B", "GIOCATORE 6              TO 1N005N0004N0002N"};
// clang-format on

// The section file of those players at `round` (0: their heads alone), section A planned for
// `planned` rounds, with the files the rating programs read beside it.
std::string RoundThreeFolder(ProgramRun& run, int round, int planned) {
  std::vector<int> pairing;
  if (round != 0) pairing = {1, 4, 2, 6, 5, 3};
  std::vector<std::string> records;
  for (const std::string& record : kRoundThree)
    records.push_back(round == 0 ? record.substr(0, 30) : record);
  const std::string config = harness::ConfigFile({.rounds = {planned, 8, 8, 8, 8}});
  const std::string file = harness::SectionFile("OPEN", planned, round, records, pairing);
  harness::TournamentInPlay(run, config).WriteFile("T1.A", file);
  run.WriteFile("T1.AEL", harness::Times("1500,30\r\n", 6));
  run.WriteFile("T1.AFI", harness::Times("\"\"\r\n", 6));
  return file;
}

// A section file cut short inside its last line (the end of the last record, its closing
// quote and line end): each program that reads a section stops at its load with error 62, as
// for a file that ends before its last record, and writes nothing.
TEST(DamagedSectionFile, ALastLineCutShortIsErrorSixtyTwoAtTheLoad) {
  struct Case {
    const char* what;
    std::function<int()> program;
    KeyScript keys;
    int round;
    int planned;
    std::string trap;
  };
  const Case cases[] = {
      {"ENTRIES", entries::EntriesMain, KeyScript().Key('A'), 0, 8, FieldTrap(3415, 62)},
      {"ROUNDS", rounds::RoundsMain, KeyScript().Key('A'), 3, 8, RoundsTrap(3410, 62)},
      {"FINALS", finals::FinalsMain, KeyScript().Key('a'), 3, 3, FieldTrap(3410, 62)},
      {"INTERIM", interim::InterimMain, KeyScript().Key('a'), 3, 8, FieldTrap(3410, 62)},
      {"REVIEW", review::ReviewMain, KeyScript().Key('a'), 3, 8,
       harness::Trimmed(RoundsTrap(3430, 62))},
      {"NATRATE", natrate::NatrateMain, KeyScript().Key('a'), 3, 8, FieldTrap(3410, 62)},
      {"INTRATE", intrate::IntrateMain, KeyScript().Key('a'), 3, 8, FieldTrap(3410, 62)},
      {"LEDGER", ledger::LedgerMain, KeyScript(), 3, 8, FieldTrap(3410, 62)},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    const std::string whole = RoundThreeFolder(run, c.round, c.planned);
    run.WriteFile("T1.A", whole.substr(0, whole.size() - 10));
    const auto before = run.StoredContents();
    run.Run(c.program, c.keys, c.what);
    EXPECT_TRUE(ScreenHas(run, c.trap)) << c.what;
    EXPECT_TRUE(ScreenHas(run, "Lettura oltre la fine del file")) << c.what;
    EXPECT_EQ(run.StoredContents(), before) << c.what;
  }
  // A section without records: its header is the last line.
  ProgramRun run;
  RoundThreeFolder(run, 0, 8);
  run.WriteFile("T1.A", "\"OPEN\",8,0,0");
  const auto before = run.StoredContents();
  run.Run(entries::EntriesMain, KeyScript().Key('A'), "ENTRIES");
  EXPECT_TRUE(ScreenHas(run, FieldTrap(3405, 62)));
  EXPECT_EQ(run.StoredContents(), before);
}

}  // namespace
