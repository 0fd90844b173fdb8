// A whole festival in a fresh folder, by key script, each program followed into the next as
// the arbiter meets them: the start menu, the conversion of the international list, a
// tournament of two sections registered by hand and from both lists, every round of section A
// with a withdrawal, the interim standings, the national ratings, a past round reviewed, the
// last round and the final standings, the rating change, the international data, the
// administrative closing (a player's data, the federation report, the account summary, the
// promotions), the archive. The files are checked after every program.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "festival_checks.h"
#include "festival_road.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"
#include "invariants.h"
#include "suite_programs.h"

namespace {

using sup::KeyScript;
using namespace e2e;  // the road and its checks

class Festival : public e2e::SuitePrograms {
 protected:
  void SetUp() override {
    SuitePrograms::SetUp();
    run.Clock(2026, 12, 15, 9, 30, 0);
  }

  // One stretch of the road: the programs run in order, the last one waiting for a key with
  // the script used up.
  // `first` is the program the last stretch ended in: a program waiting at its first screen is
  // started afresh, since it holds nothing but what the files hold.
  void Go(const std::string& first, const KeyScript& keys,
          const std::vector<std::string>& expected) {
    ASSERT_EQ(first, last_) << "the road leaves the program it is in";
    std::vector<std::string> programs = run.Chain(first, keys);
    if (!programs.empty()) last_ = programs.back();
    EXPECT_EQ(programs, expected) << Dump();
    EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone) << Dump();
  }
  std::string Dump() const { return "screen:\n" + harness::ScreenText(run); }

  e2e::SectionData Section(char letter) {
    return e2e::ParseSection(run.ReadFile(std::string("T1.") + letter));
  }
  // The section files and their rating files.
  void CheckFiles(bool results_in) {
    for (char letter : {'A', 'B'}) {
      const std::string name = std::string("T1.") + letter;
      ASSERT_TRUE(run.HasFile(name)) << name;
      e2e::SectionData s = Section(letter);
      e2e::CheckSection(s, results_in);
      e2e::CheckRatingFiles(s, run.ReadFile(name + "EL"), run.ReadFile(name + "FI"), true);
    }
  }

  // What a program added to a file that was `before` bytes long.
  std::string Appended(const std::string& name, size_t before) const {
    return run.ReadFile(name).substr(before);
  }

  harness::ProgramRun run;

 private:
  std::string last_ = "LAUNCHER";
};

// The start menu's "1" and Enter: ENTRIES' list where no tournament is in use; where one is,
// its program menu, and the list from there by ENTRIES' "0", whose next number makes another
// tournament beside it.
TEST_F(Festival, ASecondTournamentIsStartedFromTheListOfEntriesZero) {
  const struct {
    const char* what;
    bool in_use;
    std::string keys;
    std::string shown;
    const char* in_use_after;  // SIGLA.5 afterwards; nullptr: none
  } cases[] = {
      {"no tournament in use: the list", false, "1\r",
       "Se vuoi iniziare un nuovo Torneo scrivi il numero :      1", nullptr},
      {"a tournament in use: its program menu", true, "1\r", "Sigla del Festival in linea:  T1",
       "T1"},
      {"in use, then ENTRIES' 0: the list, whose next number is a new tournament", true,
       "1\r0"
       "2\rT2\rSECONDO\r",
       "Sigla del Festival in linea:  T2", "T2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    harness::ProgramRun folder;
    folder.WriteFile("DUDAVARA.TXT", kNationalList);
    if (c.in_use) folder.Fixture("new-tournament");
    const auto before = folder.StoredContents();
    EXPECT_EQ(folder.Chain("LAUNCHER", KeyScript().Type(c.keys)),
              (std::vector<std::string>{"LAUNCHER", "ENTRIES"}));
    EXPECT_EQ(folder.LastEnd().kind, sup::RunEnd::kScriptDone);
    EXPECT_TRUE(harness::ScreenHas(folder, c.shown)) << harness::ScreenText(folder);
    EXPECT_EQ(folder.HasFile("SIGLA.5") ? folder.ReadFile("SIGLA.5") : "",
              c.in_use_after ? "\"" + std::string(c.in_use_after) + "\"\r\n" : "");
    // The tournament in use is left as it was.
    for (const auto& [name, bytes] : before) {
      if (name == "SIGLA.5") continue;
      EXPECT_EQ(folder.ReadFile(name), bytes) << name;
    }
  }
}

TEST_F(Festival, FromTheStartMenuToTheFinalRatingChange) {
  for (const auto& [name, bytes] : StartFiles()) run.WriteFile(name, bytes);

  // LAUNCHER, INTLIST: the raw list converted, then back to the start menu.
  Go("LAUNCHER", KeyScript().Type(kConvertKeys), {"LAUNCHER", "INTLIST", "LAUNCHER"});
  EXPECT_EQ(run.ReadFile("WRLST3.TXT"), kConverted);
  EXPECT_FALSE(run.HasFile("players_list_foa_FRL.txt"));

  // ENTRIES makes the tournament and registers the players.
  Go("LAUNCHER", KeyScript().Type(RegistrationKeys()), {"LAUNCHER", "ENTRIES"});
  CheckFiles(true);
  e2e::SectionData a = Section('A');
  ASSERT_EQ(a.count, kPlayersA);
  EXPECT_EQ(a.Record(1), "ROSSI LUCA               TO 1N");
  EXPECT_EQ(a.Record(2), "Bianchi, Anna            ITAFM");
  EXPECT_EQ(Section('B').count, 3);
  EXPECT_EQ(e2e::FileLines(run.ReadFile("T1.AEL")).at(0), "1850,30");

  // Round 1 of A by the Italo-Swiss rule; ENTRIES hands over to ROUNDS.
  Go("ENTRIES", KeyScript().Type(kFirstRoundKeys), {"ENTRIES", "ROUNDS"});
  a = Section('A');
  ASSERT_EQ(a.round, 1);
  EXPECT_EQ(a.planned, kRoundsA);
  CheckFiles(false);

  // Rounds 1 to 3 in ROUNDS: the results board by board; player 4 withdraws before round 3
  // and comes back for round 4.
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Go("ROUNDS", KeyScript().Type("A1" + ResultKeys(round, Boards(Section('A')))), {"ROUNDS"});
    a = Section('A');
    ASSERT_EQ(a.round, round);
    CheckFiles(true);
    if (round == 3) break;
    // Menu 1 finds no result missing and opens menu 2.
    Go("ROUNDS", KeyScript().Type("A4" + (round == 2 ? kWithdrawalKeys : "") + PairingKeys()),
       {"ROUNDS"});
    a = Section('A');
    ASSERT_EQ(a.round, round + 1);
    CheckFiles(false);
    EXPECT_TRUE(e2e::Rematches(a, a.round).empty());
    EXPECT_EQ(e2e::GroupAt(a.Record(kWithdrawn), a.round).kind == 'R', a.round == 3);
  }

  // ROUNDS hands over to INTERIM: the standings after round 3 to the print file.
  size_t printed = run.ReadFile("T1.TXT").size();
  Go("ROUNDS", KeyScript().Type(kInterimKeys + "0L"), {"ROUNDS", "INTERIM", "NATRATE"});
  a = Section('A');
  CheckFiles(true);
  std::vector<e2e::StandingsLine> interim = e2e::ParseStandings(Appended("T1.TXT", printed));
  e2e::CheckStandings(a, interim, [&](int p) { return e2e::BuchholzCut1(a, p); });

  // INTERIM hands over to NATRATE: the initial ratings saved as registered, the member codes
  // from the national list, the change after round 3 to the print file; back to ROUNDS.
  Go("NATRATE", KeyScript().Type(kNatrateKeys), {"NATRATE", "ROUNDS"});
  CheckFiles(true);
  e2e::CheckMemberCodes(a, run.ReadFile("T1.AID"));
  EXPECT_EQ(e2e::MemberCode(run.ReadFile("T1.AID"), 1), "1234567");
  EXPECT_EQ(e2e::MemberCode(run.ReadFile("T1.AID"), 3), "7654321");
  EXPECT_EQ(e2e::MemberCode(run.ReadFile("T1.AID"), 2), "0000000");
  e2e::CheckChanges(a, e2e::ParseRatings(run.ReadFile("T1.AEL")),
                    e2e::FileLines(run.ReadFile("T1.AFI")), run.ReadFile("T1.AIV"));

  // ROUNDS: player 4 comes back and round 4 is paired; REVIEW writes the results of round 2
  // to the print file and hands back.
  Go("ROUNDS", KeyScript().Type("A4" + kWithdrawalKeys + PairingKeys()), {"ROUNDS"});
  a = Section('A');
  ASSERT_EQ(a.round, 4);
  CheckFiles(false);
  EXPECT_NE(e2e::GroupAt(a.Record(kWithdrawn), 4).kind, 'R');
  printed = run.ReadFile("T1.TXT").size();
  const std::string before_review = run.ReadFile("T1.A");
  Go("ROUNDS", KeyScript().Type(kReviewKeys), {"ROUNDS", "REVIEW", "ROUNDS"});
  EXPECT_EQ(run.ReadFile("T1.A"), before_review);
  const std::string review = Appended("T1.TXT", printed);
  e2e::CheckReviewStandings(a, 2, e2e::ParseReviewStandings(review));

  // Round 4 results; round 5, the last, paired; ROUNDS hands over to FINALS.
  Go("ROUNDS", KeyScript().Type("A1" + ResultKeys(4, Boards(Section('A')))), {"ROUNDS"});
  CheckFiles(true);
  Go("ROUNDS", KeyScript().Type("A4" + PairingKeys()), {"ROUNDS"});
  a = Section('A');
  ASSERT_EQ(a.round, kRoundsA);
  CheckFiles(false);
  EXPECT_TRUE(e2e::Rematches(a, a.round).empty());

  // FINALS: the last results, the final standings and every rating card to the print file;
  // then NATRATE for the final change.
  printed = run.ReadFile("T1.TXT").size();
  Go("ROUNDS", KeyScript().Type(FinalsKeys(Boards(a))), {"ROUNDS", "FINALS", "NATRATE"});
  a = Section('A');
  CheckFiles(true);
  const std::string finals_print = Appended("T1.TXT", printed);
  std::vector<e2e::StandingsLine> finals = e2e::ParseStandings(finals_print);
  e2e::CheckStandings(a, finals, [&](int p) { return e2e::BuchholzCut1(a, p); });
  e2e::CheckPositions(run.ReadFile("T1.ACL"), finals);
  const std::map<int, int> cards = e2e::ParseCardChanges(finals_print);
  EXPECT_EQ(cards.size(), static_cast<size_t>(kPlayersA));

  // NATRATE: the change after the last round; back to ROUNDS, and on to INTERIM for the
  // standings after the last round.
  Go("NATRATE", KeyScript().Type(kFinalChangeKeys), {"NATRATE", "ROUNDS"});
  CheckFiles(true);
  const std::string changes = run.ReadFile("T1.AIV");
  e2e::CheckChanges(a, e2e::ParseRatings(run.ReadFile("T1.AEL")),
                    e2e::FileLines(run.ReadFile("T1.AFI")), changes);
  e2e::CheckChangesMatchCards(e2e::ParseChanges(changes), cards);
  printed = run.ReadFile("T1.TXT").size();
  Go("ROUNDS", KeyScript().Type(kInterimKeys), {"ROUNDS", "INTERIM"});
  const std::string interim_last = Appended("T1.TXT", printed);
  e2e::CheckSameStandings(e2e::ParseStandings(interim_last), finals);

  // Each check catches a fault planted in the file the road left.
  struct Files {
    std::string section, national, international, codes, changes, finals, interim, review;
  };
  const Files sound = {run.ReadFile("T1.A"),
                       run.ReadFile("T1.AEL"),
                       run.ReadFile("T1.AFI"),
                       run.ReadFile("T1.AID"),
                       changes,
                       finals_print,
                       interim_last,
                       review};
  auto check_all = [](const Files& f) {
    e2e::SectionData s = e2e::ParseSection(f.section);
    e2e::CheckSection(s, true);
    e2e::CheckRatingFiles(s, f.national, f.international, true);
    e2e::CheckMemberCodes(s, f.codes);
    e2e::CheckChanges(s, e2e::ParseRatings(f.national), e2e::FileLines(f.international), f.changes);
    e2e::CheckChangesMatchCards(e2e::ParseChanges(f.changes), e2e::ParseCardChanges(f.finals));
    e2e::CheckSameStandings(e2e::ParseStandings(f.interim), e2e::ParseStandings(f.finals));
    e2e::CheckReviewStandings(s, 2, e2e::ParseReviewStandings(f.review));
  };
  EXPECT_EQ(Failures([&] { check_all(sound); }), std::vector<std::string>{});
  auto replace = [](std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  struct Case {
    const char* what;
    std::function<void(Files&)> plant;
  };
  const Case cases[] = {
      {"a record one character short",
       [&](Files& f) { replace(f.section, a.Record(10) + "\"", a.Record(10).substr(1) + "\""); }},
      {"an opponent that does not answer",
       [&](Files& f) {
         replace(f.section, a.Record(1),
                 a.Record(1).substr(0, 30) + "003" + a.Record(1).substr(33));
       }},
      {"a national rating line missing",
       [&](Files& f) { f.national = f.national.substr(f.national.find('\n') + 1); }},
      {"an international rating line missing",
       [&](Files& f) { f.international = f.international.substr(f.international.find('\n') + 1); }},
      {"member codes out of record order",
       [&](Files& f) {
         std::vector<std::string> lines = e2e::FileLines(f.codes);
         std::swap(lines[0], lines[1]);
         f.codes.clear();
         for (const std::string& line : lines) f.codes += line + "\r\n";
       }},
      {"a change for the player rated internationally",
       [&](Files& f) { f.changes += " 2  +  5\r\n"; }},
      {"a change that is not the card's",
       [&](Files& f) { replace(f.changes, " 1  + 15", " 1  + 16"); }},
      {"a card that is not the change's",
       [&](Files& f) { replace(f.finals, "variazione:+  15", "variazione:-  15"); }},
      {"two places swapped in the interim standings",
       [&](Files& f) { replace(f.interim, "  1'   1-", "  1'   2-"); }},
      {"a wrong score after the reviewed round",
       [&](Files& f) { replace(f.review, " 1620   2", " 1620 2.5"); }},
  };
  for (const Case& c : cases) {
    Files planted = sound;
    c.plant(planted);
    EXPECT_NE(Failures([&] { check_all(planted); }), std::vector<std::string>{}) << c.what;
  }

  // INTERIM hands over to INTRATE, which takes an international code and birth date by hand.
  Go("INTERIM", KeyScript().Type(kIntrateKeys), {"INTERIM", "INTRATE", "ROUNDS"});
  CheckFiles(true);
  CheckDataFile(a, run.ReadFile("T1.ACO"));
  EXPECT_EQ(FileLines(run.ReadFile("T1.ACO")).at(1), kIntrateCodeLine);
  const std::string elo = run.ReadFile("T1.elo");
  const std::string codes = run.ReadFile("T1.AID");
  const std::vector<Rating> before = ParseRatings(run.ReadFile("T1.AEL"));
  CheckRatingReport(a, codes, before, cards, elo);
  for (const std::string& planted : {elo.substr(0, elo.rfind("\r\n", elo.size() - 3) + 2),
                                     std::string(elo).replace(elo.find("ROSSI LUCA"), 5, "ROSSA")})
    EXPECT_NE(Failures([&] { CheckRatingReport(a, codes, before, cards, planted); }),
              std::vector<std::string>{});
  const std::string data = run.ReadFile("T1.ACO");
  for (const std::string& planted :
       {data.substr(0, data.rfind("\"\r\n", data.size() - 4) + 3),            // a line missing
        data.substr(0, data.find(',')) + data.substr(data.find(',') + 1)}) {  // one item
    EXPECT_NE(Failures([&] { CheckDataFile(a, planted); }), std::vector<std::string>{});
  }

  // INTERIM again, and LEDGER from it: the administrative data of one player, the federation
  // report of section A and the account summary on the printer, the promotions; back to
  // ROUNDS.
  const size_t pages = run.Pages().size();
  Go("ROUNDS", KeyScript().Type("G" + kLedgerKeys), {"ROUNDS", "INTERIM", "LEDGER", "ROUNDS"});
  // The report and the summary follow each other on the printer.
  ASSERT_GT(run.Pages().size(), pages);
  std::vector<std::string> report;
  for (size_t page = pages; page < run.Pages().size(); ++page)
    report.insert(report.end(), run.Pages()[page].begin(), run.Pages()[page].end());
  const std::string admin = run.ReadFile("T1.ADC");
  CheckAdminFile(a, admin);
  EXPECT_EQ(admin.substr(82 * (kLedgerPlayer - 1), 82),
            a.Record(kLedgerPlayer).substr(0, 30) + kLedgerFields);
  // The typed fees in the player's line and in the totals (nine default fees of 5.00 and the
  // typed 6.00), the typed amounts in the statement: 68.00 + 20.00 - 5.00 = 83.00, less the
  // deposit 33.00.
  auto printed_line = [&](const std::string& line) {
    EXPECT_NE(std::find(report.begin(), report.end(), line), report.end()) << line;
  };
  const auto player = std::find_if(report.begin(), report.end(), [](const std::string& line) {
    return line.rfind("  3 VERDI PIA", 0) == 0;
  });
  ASSERT_NE(player, report.end());
  const std::string typed = "  3 VERDI PIA                MI CM 7654321  15.00  6.00";
  EXPECT_EQ(player->substr(0, typed.size()), typed);
  EXPECT_EQ(player->substr(player->size() - 6), "  2.00");
  printed_line(" 10 partecipanti  TOT.  E.    15.00     51.00" + std::string(28, ' ') + "2.00 ");
  printed_line("TOTALE GENERALE" + std::string(15, ' ') +
               "15.00     51.00      2.00        68.00 ");
  const std::string blanks(31, ' ');
  printed_line("Riporto Totale precedente . . . ." + blanks + "    68.00 ");
  printed_line("Quota omologazione Torneo . . . ." + blanks + "    20.00 ");
  printed_line(std::string(50, ' ') + "Totale" + std::string(8, ' ') + "    83.00 ");
  printed_line("Detrazione Cauzione gia' versata " + blanks + "    50.00 ");
  printed_line(std::string(50, ' ') + "Totale" + std::string(8, ' ') + "    33.00 ");
  ASSERT_TRUE(run.HasFile("T1.APR"));
  const std::string promoted = run.ReadFile("T1.APR");
  CheckPromotedList(a, promoted);
  // A planted fault in each file is caught.
  for (const std::string& planted :
       {admin.substr(0, 82 * 4) + admin.substr(82 * 4 + 1),                      // a byte lost
        admin.substr(0, 82) + admin.substr(2 * 82, 82) + admin.substr(82, 82) +  // two swapped
            admin.substr(3 * 82)})
    EXPECT_NE(Failures([&] { CheckAdminFile(a, planted); }), std::vector<std::string>{});
  EXPECT_NE(Failures([&] {
              CheckPromotedList(a, promoted +
                                       "\"NESSUNO                  TO NC\",1400,3,75,"
                                       "\"3'N\"\r\n");
            }),
            std::vector<std::string>{});
  const std::vector<Rating> national = ParseRatings(run.ReadFile("T1.AEL"));
  CheckReportRatings(a, national, cards, ParseReportRatings(report));
  // The rating after is NATRATE's change too, and a planted fault in it is caught.
  for (const auto& [player, change] : ParseChanges(changes))
    EXPECT_EQ(ParseReportRatings(report).at(player).k, national.at(player - 1).rating + change);
  std::vector<std::string> planted = report;
  for (std::string& line : planted)
    if (line.find("1850 1865") != std::string::npos) line.replace(line.find("1865"), 4, "1866");
  EXPECT_NE(Failures([&] { CheckReportRatings(a, national, cards, ParseReportRatings(planted)); }),
            std::vector<std::string>{});

  // Back through ENTRIES to the start menu, which packs the tournament's files into its
  // archive; the archive read back holds them as they are.
  Go("ROUNDS", KeyScript().Type(kArchiveKeys), {"ROUNDS", "ENTRIES", "LAUNCHER"});
  EXPECT_EQ(run.RowTrimmed(20), "T1Z.7z : SALVATAGGIO EFFETTUATO.") << Dump();
  if (std::system("command -v 7z >/dev/null 2>&1") != 0) {
    std::printf("no 7z tool on this machine: the archive is not read back\n");
    return;
  }
  const std::string out = run.dir() + "/archive";
  ASSERT_EQ(
      std::system(("7z x -y -o'" + out + "' '" + run.dir() + "/T1Z.7z' >/dev/null 2>&1").c_str()),
      0);
  std::vector<std::string> tournament;
  for (const std::string& name : run.Files())
    if (name.rfind("T1.", 0) == 0) tournament.push_back(name);
  EXPECT_GE(tournament.size(), 10u);
  for (const std::string& name : tournament)
    EXPECT_EQ(run.ReadFile("archive/" + name), run.ReadFile(name)) << name;
}

// A section whose configuration plans no rounds, its rounds typed at "NUMERO TURNI": every
// program reads the rounds typed, ROUNDS pairs it to its last round and gives it over to FINALS,
// which closes it, and the rating programs and LEDGER work on it as on any other.
TEST_F(Festival, ASectionPlannedAtNumeroTurniIsClosedAtItsLastRound) {
  constexpr int kRounds = 4;
  run.WriteFile("DUDAVARA.TXT", kNationalList);
  std::string keys = "1\r1\rT1\rOPEN\rZR";
  for (int i = 1; i <= 5; ++i) keys += std::string("\r\b\b") + (i == 1 ? "0" : "4") + "\r";
  keys += "TORINO\rBIANCHI\r15 DICEMBRE\rC";
  keys +=
      "A" + std::to_string(kRounds) + "\r1" + ByHand(std::begin(kHandA), std::end(kHandA)) + "0";
  Go("LAUNCHER", KeyScript().Type(keys), {"LAUNCHER", "ENTRIES"});
  EXPECT_EQ(run.ReadFile("T1.CFG").substr(0, 14), "\"MAGISTRALE\",0");
  e2e::SectionData a = Section('A');
  EXPECT_EQ(a.planned, kRounds);
  ASSERT_EQ(a.count, static_cast<int>(std::size(kHandA)));
  EXPECT_TRUE(run.RowTrimmed(5).ends_with("turni 4")) << Dump();

  Go("ENTRIES", KeyScript().Type(kFirstRoundKeys), {"ENTRIES", "ROUNDS"});
  for (int round = 1; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Go("ROUNDS",
       KeyScript().Type("A1" + ResultKeys(round, Boards(Section('A'))) + "4" + PairingKeys()),
       {"ROUNDS"});
    ASSERT_EQ(Section('A').round, round + 1);
  }
  // The last round paired, the section is FINALS': ROUNDS keeps to its program menu.
  a = Section('A');
  Go("ROUNDS", KeyScript().Type("A"), {"ROUNDS"});
  EXPECT_TRUE(run.RowTrimmed(5).ends_with("turni 4")) << Dump();
  EXPECT_TRUE(harness::ScreenHas(run, "PROGRAMMA    T U R N I")) << Dump();
  EXPECT_EQ(Section('A').round, kRounds);

  // FINALS takes it at its last round: the results, the final standings and the rating cards
  // to the print file; then NATRATE for the change.
  Go("ROUNDS",
     KeyScript().Type("FA1" + ResultKeys(kRounds, Boards(a)) + "881" + "41" + "999\r\r" + "0L"),
     {"ROUNDS", "FINALS", "NATRATE"});
  a = Section('A');
  e2e::CheckSection(a, true);
  const std::string print = run.ReadFile("T1.TXT");
  EXPECT_NE(print.find("CLASSIFICA FINALE"), std::string::npos);
  EXPECT_NE(print.find("- TURNI 4"), std::string::npos);
  std::vector<e2e::StandingsLine> finals = e2e::ParseStandings(print);
  e2e::CheckStandings(a, finals, [&](int p) { return e2e::BuchholzCut1(a, p); });
  e2e::CheckPositions(run.ReadFile("T1.ACL"), finals);

  Go("NATRATE", KeyScript().Type(kNatrateKeys), {"NATRATE", "ROUNDS"});
  e2e::CheckChanges(a, e2e::ParseRatings(run.ReadFile("T1.AEL")),
                    e2e::FileLines(run.ReadFile("T1.AFI")), run.ReadFile("T1.AIV"));

  // INTRATE's report gives the rounds typed; LEDGER administers the section.
  Go("ROUNDS", KeyScript().Type("G" + kIntrateKeys), {"ROUNDS", "INTERIM", "INTRATE", "ROUNDS"});
  const std::vector<std::string> elo = harness::CrlfLines(run.ReadFile("T1.elo"));
  ASSERT_GT(elo.size(), 5u);
  EXPECT_EQ(elo[4], " 4 ");
  EXPECT_EQ(elo[5], " 8 ");
  Go("ROUNDS", KeyScript().Type("G" + kLedgerKeys), {"ROUNDS", "INTERIM", "LEDGER", "ROUNDS"});
  CheckAdminFile(a, run.ReadFile("T1.ADC"));
  CheckPromotedList(a, run.ReadFile("T1.APR"));

  // The configuration still plans none, and the section its rounds typed.
  EXPECT_EQ(run.ReadFile("T1.CFG").substr(0, 14), "\"MAGISTRALE\",0");
  EXPECT_EQ(Section('A').planned, kRounds);
}

}  // namespace
