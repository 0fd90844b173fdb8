// Member codes: typed by hand, taken from the national rating list, and the member-code file.
#include <gtest/gtest.h>

#include <cstdio>

#include "harness/program_run.h"
#include "natrate_fixture.h"

namespace {

using harness::ProgramRun;
using natrate_test::Crlf;
using natrate_test::Quoted;
using natrate_test::Record;
using natrate_test::RunNatrate;
using natrate_test::SectionFile;
using natrate_test::TournamentT1;
using sup::KeyScript;

const std::vector<std::string> kRecords = {
    Record("ROSSI MARIO", "MI", "1N", {}), Record("BIANCHI LUCA", "TO", "CM", {}),
    Record("VERDI ANNA", "RM", "2N", {}),  Record("NERI PAOLO", "TO", "NC", {}),
    "ZZ.ASSENTE--------------------",      Record("GIALLI SARA", "NA", "3N", {})};

void Section(ProgramRun& run) {
  TournamentT1(run);
  run.WriteFile("T1.A", SectionFile("OPEN A", 9, 0, kRecords))
      .WriteFile("T1.AEL", Crlf({"0,0", "0,0", "0,0", "0,0", "0,0", "0,0"}));
}

// A national list record: the name in columns 1-25, the member code in 65-71, CR LF.
std::string ListRecord(const std::string& name, const std::string& code, bool line_end = true) {
  std::string record = name;
  record.resize(25, ' ');
  record += std::string(39, '.') + code;
  return line_end ? record + "\r\n" : record;
}

// A member-code file line: the code, then the record's first 15 characters.
std::string Line(const std::string& code, int player) {
  return "\"" + code + kRecords[player - 1].substr(0, 15) + "\"";
}

TEST(NatrateMemberCodes, AcquiredFromTheNationalList) {
  ProgramRun run;
  Section(run);
  // The first of two equal names counts; a name in mixed case is another name; a code with
  // leading blanks stays as the list holds it; the last record lacks its line end.
  run.WriteFile("DUDAVARA.TXT",
                ListRecord("ROSSI MARIO", "1111111") + ListRecord("Verdi Anna", "2222222") +
                    ListRecord("ROSSI MARIO", "3333333") + ListRecord("BIANCHI LUCA", "  12345") +
                    ListRecord("NERI PAOLO", "5555555", false));
  RunNatrate(run, KeyScript().Key('a').Key('4').Key('1').Key(' '));
  EXPECT_EQ(run.ReadFile("T1.AID"),
            Crlf({Line("1111111", 1), Line("  12345", 2), Line("0000000", 3), Line("5555555", 4),
                  Line("0000000", 5), Line("0000000", 6)}));
  EXPECT_EQ(run.Text(11, 18, 27), "  2 = EVENTUALI  CORREZIONI");
}

TEST(NatrateMemberCodes, ExplanationScreenAndEscape) {
  ProgramRun run;
  Section(run);
  RunNatrate(run, KeyScript().Key('a').Key('4'));
  EXPECT_EQ(run.Text(5, 23, 26), "IMMISSIONE CODICE ID  FSI ");
  EXPECT_EQ(run.Text(12, 18, 46), "  1 = IMMISSIONE CODICE ID  FSI   (automatica)");
  EXPECT_EQ(run.Text(14, 18, 43), "  2 = IMMISSIONE CODICE ID  FSI   (manuale)");
  EXPECT_EQ(run.Text(16, 18, 29), "  0 = TORNA A MENU PRECEDENTE");

  RunNatrate(run, KeyScript().Key('a').Key('4').Key('1'));
  EXPECT_EQ(run.RowTrimmed(1), "ACQUISIZIONE automatica CODICE ID FSI da archivio DUDAVARA");
  EXPECT_EQ(run.RowTrimmed(2), std::string(78, '-'));
  EXPECT_EQ(run.RowTrimmed(8), "");
  // Too long for the rest of row 9 after the tab to column 55: it starts the next row.
  EXPECT_EQ(run.RowTrimmed(9), "");
  EXPECT_EQ(run.RowTrimmed(10), " batti un tasto  (ESC  per non eseguire)");

  // Escape: no file written, no list created.
  RunNatrate(run, KeyScript().Key('a').Key('4').Key('1').Esc());
  EXPECT_FALSE(run.HasFile("T1.AID"));
  EXPECT_FALSE(run.HasFile("DUDAVARA.TXT"));
  EXPECT_EQ(run.Text(13, 18, 34), "  4 = INSERIMENTO AUTOM. CODICE ID");

  // Without the list every player gets the unknown code, and the list is not created.
  RunNatrate(run, KeyScript().Key('a').Key('4').Key('1').Key(' '));
  EXPECT_EQ(run.ReadFile("T1.AID"),
            Crlf({Line("0000000", 1), Line("0000000", 2), Line("0000000", 3), Line("0000000", 4),
                  Line("0000000", 5), Line("0000000", 6)}));
  EXPECT_FALSE(run.HasFile("DUDAVARA.TXT"));
}

TEST(NatrateMemberCodes, TypedByHand) {
  ProgramRun run;
  Section(run);
  run.WriteFile("T1.AID", Crlf({Line("1111111", 1), Line("2222222", 2)}));  // short file
  // Player 3 gets "123", shown as typed when chosen again; an empty code keeps it.
  KeyScript keys = KeyScript().Key('a').Key('/').Line("3").Line("123").Line("VERDI");
  RunNatrate(run, keys);
  EXPECT_EQ(run.Text(5, 15, 26), "IMMISSIONE CODICE ID  FSI ");
  EXPECT_EQ(run.RowTrimmed(7), std::string(78, '-'));
  EXPECT_EQ(run.Text(9, 15, 26), kRecords[2].substr(0, 26));
  EXPECT_EQ(run.RowTrimmed(11), "Codice FSI gia' inserito   : 123");
  EXPECT_EQ(run.Text(13, 1, 36), "Cod.FSI corretto (0000000) : _______");

  keys.Enter().Line("2").Line("7.7 x").Enter();
  RunNatrate(run, keys);
  // The point and the blank are refused in the 7-character field.
  EXPECT_EQ(run.ReadFile("T1.AID"),
            Crlf({Line("1111111", 1), Line("000077x", 2), Line("0000123", 3), Line("0000000", 4),
                  Line("0000000", 5), Line("0000000", 6)}));
}

TEST(NatrateMemberCodes, ReadEvenWithoutTheNationalRatingFile) {
  ProgramRun run;
  Section(run);
  std::remove((run.dir() + "/T1.AEL").c_str());
  run.WriteFile("T1.AID", Crlf({Line("1111111", 1), Line("2222222", 2), Line("3333333", 3),
                                Line("4444444", 4), Line("5555555", 5), Line("6666666", 6)}));
  RunNatrate(run, KeyScript().Key('a').Key('/').Line("2"));
  EXPECT_EQ(run.RowTrimmed(11), "Codice FSI gia' inserito   : 2222222");
}

}  // namespace
