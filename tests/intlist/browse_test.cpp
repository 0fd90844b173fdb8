// The search of the list and the rankings of its sorted copy, on a crafted list of 49 players:
// 40 foreigners ahead of the best Italian, women flagged "w" and one "W", birth years at the
// bounds of under 16 and over 60 in 2013.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "harness/texts.h"
#include "harness/tournament_files.h"
#include "intlist/intlist.h"
#include "intlist_fixture.h"

namespace {

using harness::Crlf;
using harness::Fit;
using harness::ProgramRun;
using sup::KeyScript;

// One record of the list, its fields given as they are stored.
std::string Rec(const std::string& id, const std::string& name, const std::string& title,
                const std::string& federation, const std::string& rating, const std::string& games,
                const std::string& year, const std::string& flag, const std::string& k) {
  return Fit(id, 8) + Fit(name, 32) + Fit(title, 2) + federation + rating + games + "    " +
         Fit(year, 4) + Fit(flag, 2) + k + "\r\n";
}

// Fillers 1 to 40, rated 2790 down to 2400: the even ones are women.
std::string Filler(int i) {
  std::string n = (i < 10 ? "0" : "") + std::to_string(i);
  return Rec("50000" + n, "Straniero, N" + n, "", "FRA", std::to_string(2800 - 10 * i), " 10",
             "1980", i % 2 == 0 ? "w" : "", "10");
}

std::string List() {
  std::string list;
  for (int i = 1; i <= 40; ++i) list += Filler(i);
  return list + Rec("4100010", "Rossi, Mario", "g", "ITA", "2350", " 12", "1985", "", "20") +
         Rec("4100011", "Bianchi, Anna", "wm", "ITA", "2300", "  9", "1997", "w", "40") +
         Rec("4100012", "Verdi, Carla", "", "ITA", "2250", " 25", "1953", "w", "20") +
         Rec("4100013", "Neri, Laura", "", "ITA", "2200", " 30", "1996", "W", "20") +
         Rec("4100014", "De Santis, Luca", "", "ITA", "2150", " 40", "", "", "20") +
         Rec("4100015", "Desantis, Paolo", "", "ITA", "2100", " 40", "1952", "", "20") +
         Rec("4100016", "McDonald, Ian", "", "SCO", "2050", " 15", "1970", "", "40") +
         Rec("4100017", "Dupont, Marie", "", "FRA", "1950", " 20", "2005", "w", "40") +
         Rec("4100018", "Alberti, Ada", "", "ESP", "1900", " 20", "1990", "w", "40");
}

// Rows worked out column by column: position (or id) 1-8, blank, 31 name characters, blank,
// title, 3 blanks, federation, 2 blanks, rating, 2 blanks, games, 2 blanks, birth field,
// blank, flag, blank, K.
const std::string kRossi = std::string("    41  ") + " " + "Rossi, Mario" + std::string(19, ' ') +
                           " " + "g " + "   " + "ITA" + "  " + "2350" + "  " + " 12" + "  " +
                           "    1985" + " " + "  " + " " + "20";
const std::string kBianchi = std::string("    42  ") + " " + "Bianchi, Anna" +
                             std::string(18, ' ') + " " + "wm" + "   " + "ITA" + "  " + "2300" +
                             "  " + "  9" + "  " + "    1997" + " " + "w " + " " + "40";
const std::string kVerdi = std::string("    43  ") + " " + "Verdi, Carla" + std::string(19, ' ') +
                           " " + "  " + "   " + "ITA" + "  " + "2250" + "  " + " 25" + "  " +
                           "    1953" + " " + "w " + " " + "20";
const std::string kNeri = std::string("    44  ") + " " + "Neri, Laura" + std::string(20, ' ') +
                          " " + "  " + "   " + "ITA" + "  " + "2200" + "  " + " 30" + "  " +
                          "    1996" + " " + "W " + " " + "20";
const std::string kDeSantis = std::string("    45  ") + " " + "De Santis, Luca" +
                              std::string(16, ' ') + " " + "  " + "   " + "ITA" + "  " + "2150" +
                              "  " + " 40" + "  " + "        " + " " + "  " + " " + "20";
const std::string kDesantis = std::string("    46  ") + " " + "Desantis, Paolo" +
                              std::string(16, ' ') + " " + "  " + "   " + "ITA" + "  " + "2100" +
                              "  " + " 40" + "  " + "    1952" + " " + "  " + " " + "20";

const std::string kAbsoluteColumns =
    "         Cognome, nome                      naz. rating games  bird   FL. K\r\n";
const std::string kOtherColumns =
    "        Cognome, nome         stato  rating games   bird   FL. K\r\n";

void Prepare(ProgramRun& run) { run.Clock(2013, 5, 1, 10, 0, 0).WriteFile("WRLST3.TXT", List()); }

// The names of the rows found, from row 3 on.
std::vector<std::string> FoundNames(const ProgramRun& run) {
  std::vector<std::string> names;
  for (int row = 3; row <= 22; ++row) {
    std::string name = run.Text(row, 10, 31);
    name.erase(name.find_last_not_of(' ') + 1);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

TEST(IntlistSearch, SurnameKeyLettersAndNation) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* what;
    KeyScript entry;  // the surname and the nation
    Names found;
  };
  const Case cases[] = {
      {"lower case", KeyScript().Line("rossi").Enter(), {"Rossi, Mario"}},
      {"upper case", KeyScript().Line("ROSSI").Enter(), {"Rossi, Mario"}},
      {"a capital inside the surname", KeyScript().Line("McDonald").Enter(), {}},
      {"its prefix", KeyScript().Line("mc").Enter(), {"McDonald, Ian"}},
      {"letters as typed", KeyScript().Line("de Sa").Enter(), {"De Santis, Luca"}},
      {"letters in lower case", KeyScript().Line("de sa").Enter(), {"Desantis, Paolo"}},
      {"nation", KeyScript().Line("d").Line("FRA"), {"Dupont, Marie"}},
      {"nation in lower case", KeyScript().Line("d").Line("ita"), {}},
      {"nation prefix", KeyScript().Line("d").Line("I"), {"De Santis, Luca", "Desantis, Paolo"}},
      {"ESC at the nation",
       KeyScript().Line("d").Esc(),
       {"De Santis, Luca", "Desantis, Paolo", "Dupont, Marie"}},
      {"empty surname", KeyScript().Enter().Enter(), {"Alberti, Ada"}},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Prepare(run);
    run.Run(intlist::IntlistMain, KeyScript().Key('c').Append(c.entry), "INTLIST");
    EXPECT_EQ(FoundNames(run), c.found) << c.what;
    EXPECT_EQ(run.RowTrimmed(24),
              "  A=Avanti                                 <invio>  per  cambiare")
        << c.what;
  }
  // The row of a record found: its identification in the first field.
  ProgramRun run;
  Prepare(run);
  run.Run(intlist::IntlistMain, KeyScript().Key('C').Line("rossi").Enter(), "INTLIST");
  EXPECT_EQ(run.RowTrimmed(1),
            "Codice   Cognome,   nome                tit Naz. Elo F  games  birth  FL. K");
  EXPECT_EQ(run.Row(3).substr(0, 76), "4100010 " + kRossi.substr(8));
}

TEST(IntlistSearch, PagesRepeatTheRecordThatFilledThem) {
  const KeyScript straniero = KeyScript().Key('c').Line("str").Enter();
  ProgramRun run;
  Prepare(run);
  run.Run(intlist::IntlistMain, straniero, "INTLIST");
  EXPECT_EQ(run.Text(3, 10, 14), "Straniero, N01");
  EXPECT_EQ(run.Text(22, 10, 14), "Straniero, N20");
  // "a" pages: the 20th heads the next page; at the end of the list two rows stand.
  run.Run(intlist::IntlistMain, KeyScript(straniero).Key('a'), "INTLIST");
  EXPECT_EQ(run.Text(3, 10, 14), "Straniero, N20");
  EXPECT_EQ(run.Text(4, 10, 14), "Straniero, N21");
  run.Run(intlist::IntlistMain, KeyScript(straniero).Key('A').Key('A'), "INTLIST");
  EXPECT_EQ(FoundNames(run), (std::vector<std::string>{"Straniero, N39", "Straniero, N40"}));
  // On a page of two rows "0", "3", "B" and an arrow change nothing; "2" ends the list and the
  // search screen follows; ESC there leads to the menu.
  run.Run(intlist::IntlistMain,
          KeyScript(straniero).Key('A').Key('A').Key('0').Key('3').Key('B').Ext(sup::kDown),
          "INTLIST");
  EXPECT_EQ(FoundNames(run), (std::vector<std::string>{"Straniero, N39", "Straniero, N40"}));
  run.Run(intlist::IntlistMain, KeyScript(straniero).Key('A').Key('A').Key('2'), "INTLIST");
  EXPECT_EQ(run.Text(2, 7, 50), "CONSULTAZIONE ARCHIVIO ELO  FIDE  (ESC per uscire)");
  run.Run(intlist::IntlistMain, KeyScript(straniero).Key(sup::kEnter).Esc(), "INTLIST");
  EXPECT_EQ(run.Text(7, 10, 28), "  C   =   Consulta Archivio ");
}

// A list that the start sorted and that can no longer be read when the search opens it: its
// error at the open, never a search of an empty list.
TEST(IntlistSearch, AListThatCannotBeReadIsTheSearchsError) {
  ProgramRun run;
  Prepare(run);
  intlist_fixture::ListUnreadableOnceSorted unreadable;
  run.Run(intlist::IntlistMain, KeyScript().Key('c'), "INTLIST");
  EXPECT_EQ(run.RowMatching("^ 75 +9305 *$"), 4) << harness::ScreenText(run);
  EXPECT_EQ(run.RowTrimmed(5), "Errore di accesso al file o alla cartella");
  EXPECT_FALSE(intlist_fixture::ScreenHas(run, "Cognome"));
}

TEST(IntlistRankings, ItalyToggleAndTheAbsoluteRanking) {
  ProgramRun run;
  Prepare(run);
  run.Run(intlist::IntlistMain, KeyScript().Key('L'), "INTLIST");
  EXPECT_EQ(run.RowTrimmed(18).substr(19), "Tutti o solo Italia   . . 5  Ital.");
  run.Run(intlist::IntlistMain, KeyScript().Key('l').Key('5'), "INTLIST");
  EXPECT_EQ(run.RowTrimmed(18).substr(19), "Tutti o solo Italia   . . 5  tutti");

  // Italy only: the best Italian stands at his place in the whole list.
  run.Run(intlist::IntlistMain, KeyScript().Key('L').Key('1'), "INTLIST");
  EXPECT_EQ(run.RowTrimmed(1).substr(19), "CLASSIFICA ASSOLUTA ELO FIDE Ital.");
  EXPECT_EQ(run.Row(3).substr(0, 76), kRossi);
  EXPECT_EQ(run.ReadFile("ASS.TXT"),
            "CLASSIFICA ASSOLUTA ELO FIDE Ital.\r\n\r\n" + kAbsoluteColumns +
                Crlf({kRossi, kBianchi, kVerdi, kNeri, kDeSantis, kDesantis}));
  // Every federation: the first row is the first of the list.
  run.Run(intlist::IntlistMain, KeyScript().Key('L').Key('5').Key('1'), "INTLIST");
  EXPECT_EQ(run.Text(3, 1, 24), "     1   Straniero, N01 ");
  EXPECT_EQ(run.RowTrimmed(1).substr(19), "CLASSIFICA ASSOLUTA ELO FIDE tutti");
}

TEST(IntlistRankings, WomenUnderAndOverFiles) {
  struct Case {
    const char* what;
    KeyScript keys;
    const char* file;
    std::string contents;
  };
  const Case cases[] = {
      {"women: a lower-case w only", KeyScript().Key('2'), "FEM.TXT",
       "CLASSIFICA FEMMINILE ELO FIDE Ital.\r\n\r\n" + kOtherColumns + Crlf({kBianchi, kVerdi})},
      {"under 16 in 2013: born 1997 or later", KeyScript().Key('3').Line("16"), "U16.TXT",
       "CLASSIFICA UNDER 16 ELO FIDE Ital.\r\n\r\n" + kOtherColumns + Crlf({kBianchi})},
      {"over 60 in 2013: born 1953 or earlier", KeyScript().Key('4').Line("60"), "O60.TXT",
       "CLASSIFICA OVER 60 ELO FIDE Ital.\r\n\r\n" + kOtherColumns + Crlf({kVerdi, kDesantis})},
      {"an empty limit is 0", KeyScript().Key('3').Enter(), "U.TXT",
       "CLASSIFICA UNDER  ELO FIDE Ital.\r\n\r\n" + kOtherColumns},
      {"ESC in the limit leaves it empty: over 0 is every year of birth",
       KeyScript().Key('4').Type("7").Esc(), "O.TXT",
       "CLASSIFICA OVER  ELO FIDE Ital.\r\n\r\n" + kOtherColumns +
           Crlf({kRossi, kBianchi, kVerdi, kNeri, kDesantis})},
      {"a limit takes digits only", KeyScript().Key('3').Line("/1"), "U1.TXT",
       "CLASSIFICA UNDER 1 ELO FIDE Ital.\r\n\r\n" + kOtherColumns},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Prepare(run);
    run.Run(intlist::IntlistMain, KeyScript().Key('L').Append(c.keys), "INTLIST");
    EXPECT_EQ(run.ReadFile(c.file), c.contents) << c.what;
  }
  // Each limit is offered again the next time its ranking starts (the idle polls are the
  // ranking's own, one a record).
  ProgramRun run;
  Prepare(run);
  run.Run(intlist::IntlistMain,
          KeyScript()
              .Key('L')
              .Key('3')
              .Line("16")
              .Idle(60)
              .Key(' ')
              .Key('4')
              .Line("60")
              .Idle(60)
              .Key(' ')
              .Key('3'),
          "INTLIST");
  EXPECT_EQ(run.Text(5, 5, 40), "Immettere il limite UNDER desiderato: 16");
}

TEST(IntlistRankings, StoppedRankingsKeepExactlyTheRowsShown) {
  // All federations: the women among the fillers fill a page of 17 rows.
  ProgramRun run;
  Prepare(run);
  run.Run(intlist::IntlistMain, KeyScript().Key('L').Key('5').Key('2').Idle(60), "INTLIST");
  EXPECT_EQ(run.Text(19, 10, 14), "Straniero, N34");
  const std::string last_shown = run.Row(19).substr(0, 76);
  EXPECT_EQ(run.RowTrimmed(24), "    A = AVANTI              ESC = ESCI");
  // ESC at the page prompt.
  run.Run(intlist::IntlistMain, KeyScript().Key('L').Key('5').Key('2').Idle(60).Esc(), "INTLIST");
  std::string fem = run.ReadFile("FEM.TXT");
  EXPECT_EQ(std::count(fem.begin(), fem.end(), '\n'), 3 + 17);
  EXPECT_EQ(fem.substr(fem.size() - 78), last_shown + "\r\n");
  EXPECT_EQ(run.RowTrimmed(2).substr(19), "LETTURA CLASSIFICHE");
  // After "a" the next woman heads the new page.
  run.Run(intlist::IntlistMain, KeyScript().Key('L').Key('5').Key('2').Idle(60).Key('a'),
          "INTLIST");
  EXPECT_EQ(run.Text(3, 1, 24), "    36   Straniero, N36 ");

  // A key pauses the women's ranking and ESC as the next key stops it: the second record
  // read was shown, the third brought the pause.
  run.Run(intlist::IntlistMain, KeyScript().Key('L').Key('5').Key('2').Idle(2).Key('x').Esc(),
          "INTLIST");
  const std::string second = std::string("     2  ") + " " + "Straniero, N02" +
                             std::string(17, ' ') + " " + "  " + "   " + "FRA" + "  " + "2780" +
                             "  " + " 10" + "  " + "    1980" + " " + "w " + " " + "10";
  EXPECT_EQ(run.ReadFile("FEM.TXT"),
            "CLASSIFICA FEMMINILE ELO FIDE tutti\r\n\r\n" + kOtherColumns + Crlf({second}));
  // A key then another key only pauses.
  run.Run(intlist::IntlistMain, KeyScript().Key('L').Key('2').Idle(2).Key('x').Key('y'), "INTLIST");
  EXPECT_EQ(run.ReadFile("FEM.TXT"), "CLASSIFICA FEMMINILE ELO FIDE Ital.\r\n\r\n" + kOtherColumns +
                                         Crlf({kBianchi, kVerdi}));
}

// A hang-up at a page prompt leaves the ranking unfinished: its file of an earlier run stays as
// it was, and nothing half-written is left.
TEST(IntlistRankings, AHangUpAtAPagePromptKeepsTheEarlierFile) {
  ProgramRun run;
  Prepare(run);
  run.WriteFile("FEM.TXT", "EARLIER\r\n");
  const KeyScript at_prompt = KeyScript().Key('L').Key('5').Key('2').Idle(60);
  run.Run(intlist::IntlistMain, at_prompt, "INTLIST");
  ASSERT_EQ(run.RowTrimmed(24), "    A = AVANTI              ESC = ESCI");
  const sup::RunEnd end =
      run.Run(intlist::IntlistMain, KeyScript(at_prompt).Signal(SIGHUP), "INTLIST");
  EXPECT_EQ(end.kind, sup::RunEnd::kEnded);
  EXPECT_EQ(end.exit_code, 128 + SIGHUP);
  EXPECT_EQ(run.ReadFile("FEM.TXT"), "EARLIER\r\n");
  EXPECT_EQ(harness::LeftBehind(run.dir()), std::vector<std::string>{});
}

}  // namespace
