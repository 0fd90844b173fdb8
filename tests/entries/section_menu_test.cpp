// ENTRIES' section menu and its registration, cancellation and correction screens, driven by
// key scripts; the section and rating files are checked byte for byte.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>

#include "entries/entries.h"
#include "entries_fixture.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"

namespace {

using entries_fixture::Player;
using harness::Crlf;
using harness::ProgramRun;
using sup::KeyScript;

constexpr int kBackspace = 8;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// One registration as typed; nullptr keeps the value the field offers.
struct Typed {
  const char* name;
  const char* province;
  const char* category;
  const char* national;
  const char* k;
  const char* international;
  // What the files then hold for it.
  const char* record;
  const char* ratings;
};

void Replace(KeyScript& keys, const char* typed) {
  if (typed) keys.Key(kBackspace).Key(kBackspace).Type(typed);
  keys.Enter();
}

KeyScript Register(const std::vector<Typed>& players) {
  KeyScript keys;
  keys.Key('C').Key('1');
  for (const Typed& p : players) {
    keys.Line(p.name).Line(p.province);
    Replace(keys, p.category);
    keys.Line(p.national);
    Replace(keys, p.k);
    keys.Line(p.international);
  }
  return keys;
}

// Section C: the category starts as "2N", K as "30".
const std::vector<Typed> kDozen = {
    {"ROSSI MARIO", "TO", nullptr, "1650", nullptr, "", "ROSSI MARIO              TO 2N",
     "1650,30"},
    {"BIANCHI LUCA", "MI", "", "", "0", "", "BIANCHI LUCA             MI --", "0,0"},
    // An international rating above 1799, 1800 itself, sets K to 0 ...
    {"VERDI ANNA", "RM", "M", "1900", nullptr, "1800", "VERDI ANNA               RM -M", "1900,0"},
    {"NERI PAOLO", "NA", nullptr, "1700", nullptr, "1799", "NERI PAOLO               NA 2N",
     "1700,30"},
    // ... compared by value: "950" is not above 1799.
    {"GIALLI SARA", "FI", "1N", "1500", "20", "950", "GIALLI SARA              FI 1N", "1500,20"},
    {"BLU MARCO", "", nullptr, "1450", nullptr, "0", "BLU MARCO                   2N", "1450,30"},
    {"ROSA ELENA", "GE", "CM", "1800", "15", "2000", "ROSA ELENA               GE CM", "1800,0"},
    // The fields take no more than their lengths.
    {"MARRONI GIANFRANCESCO ALBERTO", "PAVIA", nullptr, "1350", nullptr, "",
     "MARRONI GIANFRANCESCO ALBPAV2N", "1350,30"},
    {"VIOLA", "BG", nullptr, "1400", nullptr, "", "VIOLA                    BG 2N", "1400,30"},
    {"ARANCIO PIA", "PD", nullptr, "1300", nullptr, "", "ARANCIO PIA              PD 2N",
     "1300,30"},
    {"CELESTE GINO", "VR", nullptr, "1250", nullptr, "", "CELESTE GINO             VR 2N",
     "1250,30"},
    {"AZZURRI IVO", "BS", nullptr, "1200", nullptr, "", "AZZURRI IVO              BS 2N",
     "1200,30"},
};

TEST(SectionMenu, RegistersCancelsAndCorrects) {
  ProgramRun run;
  entries_fixture::Tournament(run);
  run.Run(entries::EntriesMain, Register(kDozen).Enter(), "ENTRIES");
  std::vector<std::string> records = {"\"OPEN\",8,0,12"}, ratings, international;
  for (const Typed& p : kDozen) {
    records.push_back(Quoted(p.record));
    ratings.push_back(p.ratings);
    international.push_back(Quoted(p.international));
  }
  EXPECT_EQ(run.ReadFile("T1.C"), Crlf(records));
  EXPECT_EQ(run.ReadFile("T1.CEL"), Crlf(ratings));
  EXPECT_EQ(run.ReadFile("T1.CFI"), Crlf(international));
  EXPECT_EQ(run.Text(9, 17, 47), "ISCRIZIONI        .........   1          ( 12 )");

  // A new run loads the section (the national rating and K of those rated above 1399 are
  // zeroed); cancelling player 3 moves player 12 into his place, then player 5 is corrected.
  const int beeps = run.Beeps();
  KeyScript keys;
  keys.Key('C').Key('2').Line("99").Line("3").Key('N').Line("3").Key('x').Key('S');
  keys.Key('3').Line("5").Line("GIALLI SARA MARIA        FI");
  Replace(keys, "CM");
  keys.Key(kBackspace).Key(kBackspace).Key(kBackspace).Key(kBackspace).Line("1550").Enter();
  keys.Key(kBackspace).Key(kBackspace).Key(kBackspace).Key(kBackspace).Line("1450");
  run.Run(entries::EntriesMain, keys, "ENTRIES");
  EXPECT_EQ(run.Beeps() - beeps, 1);  // the number 99 names no player
  EXPECT_EQ(run.ReadFile("T1.C"),
            Crlf({"\"OPEN\",8,0,11", Quoted(kDozen[0].record), Quoted(kDozen[1].record),
                  Quoted(kDozen[11].record), Quoted(kDozen[3].record),
                  "\"GIALLI SARA MARIA        FI CM\"", Quoted(kDozen[5].record),
                  Quoted(kDozen[6].record), Quoted(kDozen[7].record), Quoted(kDozen[8].record),
                  Quoted(kDozen[9].record), Quoted(kDozen[10].record)}));
  EXPECT_EQ(run.ReadFile("T1.CEL"), Crlf({"1650,30", "0,0", "1200,30", "0,0", "1550,20", "1450,30",
                                          "0,0", "1350,30", "1400,30", "1300,30", "1250,30"}));
  EXPECT_EQ(run.ReadFile("T1.CFI"), Crlf({"\"\"", "\"\"", "\"\"", "\"1799\"", "\"1450\"", "\"0\"",
                                          "\"2000\"", "\"\"", "\"\"", "\"\"", "\"\""}));
}

// A registration pasted whole, every field and Enter in one go: every key of it is kept.
TEST(SectionMenu, APastedRegistrationIsKeptWhole) {
  ProgramRun run;
  entries_fixture::Tournament(run);
  run.Run(entries::EntriesMain,
          KeyScript().Key('C').Key('1').Burst("BIANCHI ALESSANDRO\rMI\r\r1650\r\r\r\r"), "ENTRIES");
  EXPECT_EQ(run.ReadFile("T1.C"),
            Crlf({"\"OPEN\",8,0,1", Quoted("BIANCHI ALESSANDRO       MI 2N")}));
  EXPECT_EQ(run.ReadFile("T1.CEL"), Crlf({"1650,30"}));
}

// The terminal hangs up while the fourth player of a run is typed: the three before him are
// saved with their ratings, as an empty name would save them; he is not.
TEST(SectionMenu, AHangUpKeepsTheRegistrationsOfTheRun) {
  ProgramRun run;
  entries_fixture::Tournament(run);
  const std::vector<Typed> three(kDozen.begin(), kDozen.begin() + 3);
  const sup::RunEnd end = run.Run(
      entries::EntriesMain, Register(three).Line("NERI PAOLO").Type("N").Signal(SIGHUP), "ENTRIES");
  EXPECT_EQ(end.kind, sup::RunEnd::kEnded);
  EXPECT_EQ(end.exit_code, 128 + SIGHUP);
  std::vector<std::string> records = {"\"OPEN\",8,0,3"}, ratings;
  for (const Typed& p : three) {
    records.push_back(Quoted(p.record));
    ratings.push_back(p.ratings);
  }
  EXPECT_EQ(run.ReadFile("T1.C"), Crlf(records));
  EXPECT_EQ(run.ReadFile("T1.CEL"), Crlf(ratings));
}

TEST(SectionMenu, RegistrationFormScreen) {
  ProgramRun run;
  entries_fixture::Tournament(run);
  // Four entries, then the form waits for the fifth name.
  run.Run(entries::EntriesMain, Register({kDozen.begin(), kDozen.begin() + 4}), "ENTRIES");
  EXPECT_EQ(run.RowTrimmed(1), std::string(13, ' ') + "ISCRIZIONI SERIE C");
  EXPECT_EQ(run.RowTrimmed(2),
            "  1 Nome:ROSSI MARIO______________Prov.TO_ Catg.2N Elo I.1650 K.30 Elo F.____");
  // K shown again as 0 after the international rating 1800.
  EXPECT_EQ(run.Text(4, 62, 16), " K. 0 Elo F.1800");
  EXPECT_EQ(run.Text(6, 1, 14), "  5 Nome:_____");
  EXPECT_EQ(run.RowTrimmed(24), "    COGNOME e Nome");
  // Each entry is saved as it is taken: the four are on disk while the fifth name is asked.
  std::vector<std::string> records = {"\"OPEN\",8,0,4"};
  for (auto p = kDozen.begin(); p != kDozen.begin() + 4; ++p) records.push_back(Quoted(p->record));
  EXPECT_EQ(run.ReadFile("T1.C"), Crlf(records));
}

TEST(SectionMenu, RefusedAnswersAreAskedAgain) {
  ProgramRun run;
  entries_fixture::Tournament(run);
  KeyScript keys;
  // The dummies' marks "ZZ" and "ZX" are refused as names; a rating with an exponent is
  // refused whether its value fits the field or not.
  keys.Key('C').Key('1').Line("ZZ TOP").Line("ZXAVIER").Line("REALE").Line("TO").Enter();
  keys.Line("9E9").Line("2E3").Line("1500").Enter().Enter().Enter();
  keys.Key('3').Line("1").Line("ZZ NUOVO").Line("NUOVO NOME").Enter().Enter().Enter().Enter();
  run.Run(entries::EntriesMain, keys, "ENTRIES");
  EXPECT_EQ(run.Beeps(), 5);
  EXPECT_EQ(run.ReadFile("T1.C"), "\"OPEN\",8,0,1\r\n\"NUOVO NOME                  2N\"\r\n");
  EXPECT_EQ(run.ReadFile("T1.CEL"), "1500,30\r\n");

  // The field is asked again at its own place, drawn over the text refused.
  ProgramRun again;
  entries_fixture::Tournament(again);
  again.Run(entries::EntriesMain, KeyScript().Key('C').Key('1').Line("ZZTOP").Type("REALE"),
            "ENTRIES");
  EXPECT_EQ(again.RowTrimmed(2), "  1 Nome:REALE" + std::string(20, '_'));
}

TEST(SectionMenu, TheLargestRatingAndKAreTaken) {
  ProgramRun run;
  entries_fixture::Tournament(run);
  const Typed largest = {"MASSIMI PIO", "TO", nullptr, "9999", "99", "", nullptr, nullptr};
  run.Run(entries::EntriesMain, Register({largest}).Enter(), "ENTRIES");
  EXPECT_EQ(run.Beeps(), 0);
  EXPECT_EQ(run.ReadFile("T1.CEL"), "9999,99\r\n");
}

TEST(SectionMenu, FullSectionKeepsTheRun) {
  ProgramRun run;
  entries_fixture::Tournament(run);
  std::vector<Player> players;
  for (int i = 1; i <= 253; ++i)
    players.push_back({"GIOCATORE " + std::to_string(i), "TO", "1N", 1500, 30, ""});
  entries_fixture::Section(run, 'B', players);
  KeyScript keys;
  keys.Key('B').Key('1').Line("NUOVO").Line("MI").Enter().Line("1600").Enter().Enter();
  keys.Line("ANCORA");  // the 255th
  run.Run(entries::EntriesMain, keys, "ENTRIES");
  EXPECT_EQ(run.Beeps(), 1);
  EXPECT_EQ(run.Text(9, 17, 48), "ISCRIZIONI        .........   1          ( 254 )");
  std::string file = run.ReadFile("T1.B");
  EXPECT_EQ(file.substr(0, 17), "\"OPEN\",8,0,254\r\n\"");
  EXPECT_EQ(file.substr(file.size() - 34), "\"NUOVO                    MI 1N\"\r\n");
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 255);
  std::string ratings = run.ReadFile("T1.BEL");
  EXPECT_EQ(ratings.substr(ratings.size() - 9), "1600,30\r\n");
}

TEST(SectionMenu, MenuScreen) {
  ProgramRun run;
  entries_fixture::Tournament(run);
  entries_fixture::Section(run, 'A',
                           {{"UNO", "TO", "CM", 1800, 30, ""},
                            {"DUE", "TO", "CM", 1801, 30, ""},
                            {"TRE", "TO", "NC", 0, 0, "2100"}});
  run.Run(entries::EntriesMain, KeyScript().Key('A').Key('5'), "ENTRIES");
  struct Case {
    int row, column;
    std::string text;
  };
  const Case cases[] = {
      {2, 10, " TORNEO DI SCACCHI (FESTIVAL) - Sist.ITALOSV. e SVIZZERO (LIM)"},
      // The planned rounds come from the configuration; the average of the national ratings
      // cuts its fraction, and a player rated internationally alone counts 0.
      {4, 11, " NOME FESTIVAL: OPEN - Turni: 9   ELO MEDIO 1200 "},
      {6, 17, "ISCRIZIONI  SERIE  A "},
      {6, 55, "MAGISTRALE"},
      {9, 17, "ISCRIZIONI        .........   1          ( 3 )"},
      {13, 17, "SELEZIONE STAMPA  : .......   5 "},
      {13, 57, "CARTA"},
      {17, 16, "ISCRIZIONI DA ARCHIVIO   ..   /"},
      {18, 17, "CAMBIA  SERIE    ..........   0"},
      {20, 65, "10:30:00"},
      {25, 47, "M.Daziv - Dedad - tel.0000.00000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(run.Text(c.row, c.column, static_cast<int>(c.text.size())), c.text) << c.row;
  EXPECT_EQ(run.Attr(6, 36), 0x70);  // the letter in reverse
  EXPECT_EQ(run.Attr(6, 55), 0x07);
  EXPECT_EQ(run.Attr(13, 57), 0x70);  // the destination in reverse
  EXPECT_EQ(run.Attr(25, 1), 0x70);   // the empty status text
  EXPECT_EQ(run.Attr(25, 2), 0x07);
}

// The average is worked out when the section is loaded: a registration leaves it as it was,
// and so does choosing the section kept in memory again; loaded after another section, it
// counts the new player. A section without players has none of its own.
TEST(SectionMenu, TheAverageChangesWhenTheSectionIsLoadedAgain) {
  struct Case {
    const char* what;
    KeyScript after;  // from the section menu after the registration
    const char* average;
  };
  const Case cases[] = {
      {"the registration's end", KeyScript(), "1700"},
      {"the section in memory chosen again", KeyScript().Key('0').Key('A'), "1700"},
      {"loaded again after section B", KeyScript().Key('0').Key('B').Key('0').Key('A'), "1800"},
      // A section without players keeps the figure of the one loaded before it.
      {"an empty section chosen after it", KeyScript().Key('0').Key('B'), "1700"},
      {"an empty section D chosen after it", KeyScript().Key('0').Key('D'), "1700"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    entries_fixture::Tournament(run);
    entries_fixture::Section(
        run, 'A', {{"UNO", "TO", "CM", 1800, 30, ""}, {"DUE", "TO", "CM", 1600, 30, ""}});
    KeyScript keys = KeyScript().Key('A').Key('1').Line("TRE").Line("TO").Enter().Line("2000");
    keys.Enter().Enter().Enter().Append(c.after);
    run.Run(entries::EntriesMain, keys, "ENTRIES");
    EXPECT_EQ(run.Text(4, 45, 15), std::string("ELO MEDIO ") + c.average + " ") << c.what;
  }
}

// A player rated internationally above 1399 keeps the national rating typed, with K 0, in the
// file: the average counts it at the next load, which sets it to 0 in memory; the next save
// writes that 0, and the load after it counts 0.
TEST(SectionMenu, AnInternationalRatingCountsTheNationalOneUntilSavedAgain) {
  const KeyScript reloaded = KeyScript().Key('0').Key('B').Key('0').Key('A');
  struct Case {
    const char* what;
    KeyScript after;  // from the section menu after the registration
    const char* average;
    const char* ratings;  // his line of the national rating file
  };
  const Case cases[] = {
      {"the registration's end", KeyScript(), "1766", "1900,0"},
      {"loaded again", reloaded, "1800", "1900,0"},
      {"saved by the choice of another section, loaded again",
       KeyScript().Append(reloaded).Append(reloaded), "1325", "0,0"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    entries_fixture::Tournament(run);
    entries_fixture::Section(run, 'A',
                             {{"UNO", "TO", "CM", 2000, 30, ""},
                              {"DUE", "TO", "CM", 1800, 30, ""},
                              {"TRE", "TO", "CM", 1500, 30, ""}});
    KeyScript keys = KeyScript().Key('A').Key('1').Line("QUATTRO").Line("TO").Enter().Line("1900");
    keys.Enter().Line("2100").Enter().Append(c.after);
    run.Run(entries::EntriesMain, keys, "ENTRIES");
    EXPECT_EQ(run.Text(4, 45, 15), std::string("ELO MEDIO ") + c.average + " ") << c.what;
    EXPECT_EQ(harness::CrlfLines(run.ReadFile("T1.AEL")).at(3), c.ratings) << c.what;
  }
}

TEST(SectionMenu, CorrectionOffersTheInternationalRatingInSectionsAToC) {
  struct Case {
    char letter;
    bool offered;
  };
  for (const Case& c : {Case{'A', true}, Case{'D', false}}) {
    ProgramRun run;
    entries_fixture::Tournament(run);
    entries_fixture::Section(run, c.letter, {{"UNO", "TO", "1N", 1500, 30, ""}});
    KeyScript keys;
    keys.Key(c.letter).Key('3').Line("1").Line("NUOVO").Enter().Enter().Enter();
    run.Run(entries::EntriesMain, keys, "ENTRIES");
    if (c.offered) {
      // An empty international rating is offered as four blanks; the run waits there.
      EXPECT_EQ(run.RowTrimmed(14), std::string(9, ' ') + "Elo It: 1500    K.30  Elo Fide");
      EXPECT_EQ(run.ReadFile("T1.A"), "\"OPEN\",9,0,1\r\n\"UNO                      TO 1N\"\r\n");
    } else {
      EXPECT_EQ(run.Text(6, 17, 21), "ISCRIZIONI  SERIE  D ");
      EXPECT_EQ(run.ReadFile("T1.D"), "\"OPEN\",8,0,1\r\n\"NUOVO                       1N\"\r\n");
    }
  }
}

// A hang-up during a correction saves the fields answered, as its end does; the field being
// typed is dropped.
TEST(SectionMenu, AHangUpKeepsTheCorrectionAnswered) {
  struct Case {
    const char* what;
    KeyScript keys;  // after the player is chosen
    int signal_number;
    const char* record;
    const char* ratings;
  };
  const Case cases[] = {
      {"the name, the category being typed", KeyScript().Line("NUOVO").Type("\b\bC"), SIGHUP,
       "NUOVO                       1N", "1500,30"},
      {"the national rating, K being typed",
       KeyScript().Line("NUOVO").Enter().Type("\b\b\b\b").Line("1600").Type("\b2"), SIGTERM,
       "NUOVO                       1N", "1600,30"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    entries_fixture::Tournament(run);
    entries_fixture::Section(run, 'D', {{"UNO", "TO", "1N", 1500, 30, ""}});
    const sup::RunEnd end = run.Run(
        entries::EntriesMain,
        KeyScript().Key('D').Key('3').Line("1").Append(c.keys).Signal(c.signal_number), "ENTRIES");
    EXPECT_EQ(end.exit_code, 128 + c.signal_number) << c.what;
    EXPECT_EQ(run.ReadFile("T1.D"), Crlf({"\"OPEN\",8,0,1", Quoted(c.record)})) << c.what;
    EXPECT_EQ(run.ReadFile("T1.DEL"), Crlf({c.ratings})) << c.what;
  }
}

}  // namespace
