// The complete, women, under and over lists on the screen and in their text files, with
// today's date fixed in 2011.
#include <gtest/gtest.h>

#include "harness/program_run.h"
#include "natlist/natlist.h"
#include "natlist_fixture.h"

namespace {

using harness::ProgramRun;
using natlist_fixture::List;
using natlist_fixture::Players;
using natlist_fixture::RunNatlist;
using sup::KeyScript;

// The text files are compared byte for byte with this heading, so its leading and trailing blanks
// count.
const char* kColumnLine =
    " Cognome, nome         Prov.sex nasc  ctg  elo  K    Fide   Ult.T   cod. ";

// Each call writes the forty records and starts the program at its main menu, so the key scripts
// begin with "L". The clock is set before the run because the under and over lists depend on the
// current year.
sup::RunEnd In2011(ProgramRun& run, const KeyScript& keys) {
  run.WriteFile("DUDAVARA.TXT", List(Players(), true));
  run.Clock(2011, 6, 15, 10, 0, 0);
  return RunNatlist(run, keys);
}

// 75 columns reach from the name to the last character of the seven-character code.
std::string Row(const ProgramRun& run, int row) { return run.Text(row, 1, 75); }

// The names a list shows from row 3 on, up to its first empty row.
std::vector<std::string> Names(const ProgramRun& run) {
  std::vector<std::string> names;
  // Rows 3 to 19 are the seventeen rows of a page. The empty row after a shorter list stops the
  // loop before the "TROVATI" line, which would otherwise be taken for a name.
  for (int row = 3; row < 20 && !run.RowTrimmed(row).empty(); ++row)
    names.push_back(run.Text(row, 1, 25).substr(0, run.Text(row, 1, 25).find_last_not_of(' ') + 1));
  return names;
}

TEST(NatlistLists, ListMenu) {
  ProgramRun run;
  // Neither "9" nor "x" is a choice here, so the list menu must still be on the screen afterwards.
  In2011(run, KeyScript().Type("L").Type("9x"));
  EXPECT_EQ(run.RowTrimmed(2), std::string(19, ' ') + "ELENCO  ISCRITTI FSI");
  EXPECT_EQ(run.Text(10, 20, 27), "ELENCO COMPLETO . . . . . 1");
  EXPECT_EQ(run.Text(12, 20, 27), "ELENCO SOLO DONNE . . . . 2");
  EXPECT_EQ(run.Text(14, 20, 27), "ELENCO UNDER ?? . . . . . 3");
  EXPECT_EQ(run.Text(16, 20, 27), "ELENCO OVER ??  . . . . . 4");
  EXPECT_EQ(run.Text(20, 20, 27), "TORNA     . . . . . . . . 0");
  ProgramRun back;
  In2011(back, KeyScript().Type("L0"));
  EXPECT_EQ(back.Text(18, 20, 36), "  L'archivio contiene  40  iscritti.");
}

// Seventeen rows a page; the eighteenth record heads the next page; ESC leaves the list.
TEST(NatlistLists, CompleteListPages) {
  ProgramRun run;
  In2011(run, KeyScript().Type("L1"));
  EXPECT_EQ(run.RowTrimmed(1), std::string(19, ' ') + "ELENCO  COMPLETO");
  EXPECT_EQ(run.RowTrimmed(2), std::string(78, '-'));
  EXPECT_EQ(Row(run, 3),
            "BRASKI ANNA              MI  F 010195  2N 1650 20    1700   050611  1234567");
  // Record 17 falls on row 3 + 16 = 19, the last of the page.
  EXPECT_EQ(run.Text(19, 1, 10), "SENZA DATA");  // the 17th record
  EXPECT_EQ(run.RowTrimmed(23), std::string(78, '-'));
  EXPECT_EQ(run.RowTrimmed(24), "    A = AVANTI              ESC = ESCI");
  ProgramRun next;
  // The "x" must neither turn the page nor leave the list: the "a" after it still brings up record
  // 18.
  In2011(next, KeyScript().Type("L1x").Key('a'));
  EXPECT_EQ(next.Text(3, 1, 12), "CONFINE OVER");
  EXPECT_EQ(next.RowTrimmed(1), std::string(19, ' ') + "ELENCO  COMPLETO");
  ProgramRun esc;
  In2011(esc, KeyScript().Type("L1").Esc());
  EXPECT_EQ(esc.Text(10, 20, 27), "ELENCO COMPLETO . . . . . 1");
  EXPECT_FALSE(esc.HasFile("FSIFEM.TXT"));
}

// The limit goes by year of birth alone: 2011 - 16 = 1995, so a player born on 1 January 1995 is
// listed although already 16 on 15 June.
TEST(NatlistLists, UnderSixteenAndItsTextFile) {
  ProgramRun run;
  In2011(run, KeyScript().Type("L3").Line("16"));
  EXPECT_EQ(run.RowTrimmed(1), std::string(19, ' ') + "ELENCO  UNDER 16 ELO FSI");
  // Born in 1995 or later; 1994, 1912 (the "12" after the current "11") and a blank date out.
  EXPECT_EQ(Names(run),
            (std::vector<std::string>{"BRASKI ANNA", "Braski anna", "GIOVANE ELIO", "ZETA CODA"}));
  // Here the birth column shows a four-digit year, padded to the width of the six-digit date in
  // the complete list.
  EXPECT_EQ(Row(run, 3),
            "BRASKI ANNA              MI  F 1995    2N 1650 20    1700   050611  1234567");
  EXPECT_EQ(Row(run, 5),
            "GIOVANE ELIO             MI  M 2011    2N 1650 20    1700   050611  1234567");
  // Four names fill rows 3 to 6 and row 7 stays empty, which puts the count on row 8.
  EXPECT_EQ(run.RowTrimmed(8), " 4  TROVATI        S = Stampa file TXT");
  std::string shown;
  // The rows on the screen serve as the expected body of the file, so both must agree column for
  // column. The bounds follow the four names found.
  for (int row = 3; row <= 6; ++row) shown += Row(run, row) + "\r\n";

  ProgramRun file;
  In2011(file, KeyScript().Type("L3").Line("16").Type("s"));
  std::string expected = "ELENCO  UNDER 16 ELO FSI \r\n\r\n" + std::string(kColumnLine) + "\r\n";
  EXPECT_EQ(file.ReadFile("FSIU16.TXT"), expected + shown);
  // The list menu follows; the limit is offered again the next time.
  ProgramRun again;
  In2011(again, KeyScript().Type("L3").Line("16").Type("S3"));
  EXPECT_EQ(again.Text(5, 5, 40), "Immettere il limite UNDER desiderato: 16");
}

// 2011 - 60 = 1951, so CONFINE OVER, born on 31 December 1951, is in and OLTRE OVER, born the next
// day, is out. The 16 typed for the under list must not turn up in the over limit.
TEST(NatlistLists, OverSixtyKeepsItsOwnLimit) {
  ProgramRun run;
  // Only digits go into the limit, which names the text file.
  In2011(run, KeyScript().Type("L3").Line("16").Type("x4").Line("6/0"));
  EXPECT_EQ(run.RowTrimmed(1), std::string(19, ' ') + "ELENCO  OVER  60 ELO FSI");
  EXPECT_EQ(Names(run), (std::vector<std::string>{"ANZIANO PIO", "CONFINE OVER"}));
  EXPECT_EQ(run.RowTrimmed(6), " 2  TROVATI          S = Stampa file TXT");
  ProgramRun file;
  // "S" writes the file and returns to the list menu, where "4" opens the prompt again with 60
  // filled in.
  In2011(file, KeyScript().Type("L4").Line("60").Type("S4"));
  EXPECT_TRUE(file.HasFile("FSIO60.TXT"));
  EXPECT_EQ(file.Text(5, 5, 40), "Immettere il limite OVER  desiderato: 60");
}

// Women are picked by sex alone and kept in file order, so SENZA DATA is listed despite her blank
// birth date.
TEST(NatlistLists, WomenAndAnEmptyLimit) {
  ProgramRun run;
  In2011(run, KeyScript().Type("L2"));
  EXPECT_EQ(Names(run), (std::vector<std::string>{"BRASKI ANNA", "Braski anna", "BROWN ASIA",
                                                  "SENZA DATA", "ROSSI N5", "ROSSI N10",
                                                  "ROSSI N15", "ROSSI N20", "ZETA CODA"}));
  EXPECT_EQ(Row(run, 6),
            "SENZA DATA               MI  F         2N 1650 20    1700   050611  1234567");
  EXPECT_EQ(run.RowTrimmed(13), " 9  TROVATI        S = Stampa file TXT");
  // Under 0: born this year; the file is named without a limit.
  ProgramRun zero;
  // Enter on the empty field counts as 0, and 2011 - 0 = 2011 leaves one player. The title and the
  // file name show nothing where the limit would stand.
  In2011(zero, KeyScript().Type("L3").Enter().Type("S"));
  EXPECT_EQ(zero.ReadFile("FSIU.TXT"), "ELENCO  UNDER  ELO FSI \r\n\r\n" +
                                           std::string(kColumnLine) + "\r\n" +
                                           "GIOVANE ELIO             MI  M 2011    2N 1650 20    "
                                           "1700   050611  1234567\r\n");
}

}  // namespace
