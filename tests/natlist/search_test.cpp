// The search by surname: the typed text in capitals, the two pieces of a compound surname,
// the rows of the candidates and the paging in nines.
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

const std::string kBlank72(72, ' ');

std::string Row(const ProgramRun& run, int row) { return run.Text(row, 1, 75); }

ProgramRun& Fixture(ProgramRun& run) {
  run.WriteFile("DUDAVARA.TXT", List(Players(), true));
  return run;
}

TEST(NatlistSearch, TwoPiecesFindTheirRowsInFileOrder) {
  ProgramRun run;
  RunNatlist(Fixture(run), KeyScript().Type("C").Line("br ask"));
  EXPECT_EQ(run.RowTrimmed(10),
            "Cognome, nome       Prov.sex nasc  ctg elo  K   Fide    Ult.T.   ID");
  // BRUNO MARIO has no "AS" after "BR", the lower-case one never matches capitals.
  EXPECT_EQ(Row(run, 13),
            "BRASKI ANNA              MI  F 010195  2N 1650 20    1700   050611  1234567");
  EXPECT_EQ(Row(run, 14),
            "BROWN ASIA               TO  F 311294  CM 1900 15    1950   120510  7654321");
  EXPECT_EQ(run.RowTrimmed(15), "");
  EXPECT_EQ(run.Row(23),
            "  A=Avanti                      <invio> per cambiare" + std::string(28, ' '));
}

TEST(NatlistSearch, SearchScreenAndItsField) {
  struct Case {
    const char* what;
    KeyScript typed;
    const char* field;  // row 9 from column 15
  };
  const Case cases[] = {
      {"lower case in capitals", KeyScript().Type("rossi"), "ROSSI___"},
      {"eight characters at most", KeyScript().Type("abcdefghij"), "ABCDEFGH"},
      {"no blank first, Backspace on nothing", KeyScript().Type(" ").Key(8).Type("r"), "R_______"},
      {"a cursor key deletes", KeyScript().Type("ro").Ext(sup::kLeft), "R_______"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    RunNatlist(Fixture(run), KeyScript().Type("C").Append(c.typed));
    EXPECT_EQ(run.Text(9, 1, 22), std::string("Cognome :     ") + c.field) << c.what;
  }
  ProgramRun run;
  RunNatlist(Fixture(run), KeyScript().Type("C"));
  EXPECT_EQ(run.RowTrimmed(2), "      CONSULTAZIONE ARCHIVIO ELO ITALIA (ELOFSI)");
  EXPECT_EQ(run.RowTrimmed(3), std::string(78, '-'));
  EXPECT_EQ(run.RowTrimmed(4), "Battere alcune lettere iniziali del cognome.");
  EXPECT_EQ(run.RowTrimmed(7), "per esempio: DAZIV esce anche scrivendo BR ASK");
  // Escape is part of the text, so it finds nothing; Enter on an empty field: the menu.
  ProgramRun esc;
  RunNatlist(Fixture(esc), KeyScript().Type("C").Type("ROSSI").Esc().Enter());
  EXPECT_EQ(esc.Text(13, 1, 72), kBlank72);
  ProgramRun back;
  RunNatlist(Fixture(back), KeyScript().Type("C").Enter());
  EXPECT_EQ(back.Text(18, 20, 36), "  L'archivio contiene  40  iscritti.");
}

// Nine matches fill the page; "A" shows the one that filled it again, alone; at the end of
// the list a further "A" leaves the page empty.
TEST(NatlistSearch, PagingShowsTheRecordThatFilledThePageAgain) {
  ProgramRun run;
  RunNatlist(Fixture(run), KeyScript().Type("C").Line("VERDI"));
  for (int i = 1; i <= 9; ++i)
    EXPECT_EQ(run.Text(12 + i, 1, 12), "VERDI GINO " + std::to_string(i)) << i;
  ProgramRun next;
  RunNatlist(Fixture(next), KeyScript().Type("C").Line("VERDI").Key('a'));
  EXPECT_EQ(next.Text(13, 1, 12), "VERDI GINO 9");
  EXPECT_EQ(next.Text(14, 1, 72), kBlank72);
  ProgramRun end;
  RunNatlist(Fixture(end), KeyScript().Type("C").Line("VERDI").Type("AA"));
  EXPECT_EQ(end.Text(13, 1, 72), kBlank72);
}

TEST(NatlistSearch, KeysOnTheCandidatePage) {
  struct Case {
    const char* what;
    const char* keys;
    bool still_on_list;
  };
  const Case cases[] = {
      {"a digit above the rows is ignored", "2", true},
      {"0 is ignored", "0", true},
      {"a digit of a row ends the list", "1", false},
      {"Enter ends the list", "\r", false},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    RunNatlist(Fixture(run), KeyScript().Type("C").Line("GIOVANE").Type(c.keys));
    EXPECT_EQ(run.Text(13, 1, 12) == "GIOVANE ELIO", c.still_on_list) << c.what;
    EXPECT_EQ(run.RowTrimmed(9) == "Cognome :     ________", !c.still_on_list) << c.what;
  }
}

// A last record without its line end is read and found like the others.
TEST(NatlistSearch, TheLastRecordWithoutItsLineEnd) {
  ProgramRun run;
  RunNatlist(Fixture(run), KeyScript().Type("C").Line("ZETA"));
  EXPECT_EQ(Row(run, 13),
            "ZETA CODA                MI  F 010199  2N 1650 20    1700   050611  1234567");
}

}  // namespace
