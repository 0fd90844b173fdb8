// A hang-up or a termination in the middle of an entry screen: what the operator answered is
// in the file, as the screen's own end writes it; the field being typed is dropped.
#include <gtest/gtest.h>
#include <signal.h>

#include "harness/program_run.h"
#include "natrate_fixture.h"

namespace {

using harness::ProgramRun;
using natrate_test::Crlf;
using natrate_test::Record;
using natrate_test::RunNatrate;
using natrate_test::SectionFile;
using natrate_test::TournamentT1;
using sup::KeyScript;

// Stays above kCodes, which is built from it at start-up: constants of one source file are
// initialized in order of definition. The position gives the player number typed in the cases, 1
// for ROSSI.
const std::vector<std::string> kRecords = {Record("ROSSI MARIO", "MI", "1N", {}),
                                           Record("BIANCHI LUCA", "TO", "CM", {}),
                                           Record("VERDI ANNA", "RM", "2N", {})};

// `player` counts from 1, so 0 would index outside the vector.
std::string CodeLine(const std::string& code, int player) {
  return "\"" + code + kRecords[player - 1].substr(0, 15) + "\"";
}

const std::string kCodes =
    Crlf({CodeLine("1111111", 1), CodeLine("2222222", 2), CodeLine("0000000", 3)});

void Section(ProgramRun& run) {
  TournamentT1(run);
  // The name fills 25 columns and 39 dots follow, so the code starts in column 65. Only player 3
  // is listed: an acquisition gives him 4444444 and resets the codes of players 1 and 2 to
  // 0000000.
  std::string listed = "VERDI ANNA";
  listed.resize(25, ' ');
  run.WriteFile("T1.A", SectionFile("OPEN A", 9, 0, kRecords))
      .WriteFile("T1.AEL", Crlf({"1850,30", "1980,20", "1500,15"}))
      .WriteFile("T1.AID", kCodes)
      .WriteFile("DUDAVARA.TXT", listed + std::string(39, '.') + "4444444\r\n");
}

// Empties a field that already offers a four-digit rating, so that the next digits replace it.
const std::string kErase4 = "\b\b\b\b";

TEST(NatrateHangUp, WhatWasAnsweredIsWritten) {
  struct Case {
    const char* what;
    KeyScript keys;  // after the section choice
    int signal_number;
    const char* file;
    std::string bytes;
  };
  // A dropped field falls back to the value stored in the file, not to the one offered on the
  // screen: in the first case player 2 is saved with his stored K 20, although the initial entry
  // offers 30.
  const Case cases[] = {
      {"initial entry: player 2's K being typed is dropped, his rating kept",
       KeyScript().Key('1').Line("1650").Enter().Line("2000").Type("\b\b2"), SIGHUP, "T1.AEL",
       Crlf({"1650,30", "2000,20", "1500,15"})},
      {"initial entry: player 2's rating being typed is dropped",
       KeyScript().Key('1').Line("1650").Enter().Type("19"), SIGTERM, "T1.AEL",
       Crlf({"1650,30", "1980,20", "1500,15"})},
      {"correction: player 3's rating kept, his K being typed dropped",
       KeyScript().Key('2').Line("3").Type(kErase4).Line("1720").Type("\b\b2"), SIGHUP, "T1.AEL",
       Crlf({"1850,30", "1980,20", "1720,15"})},
      {"correction: the second player's rating being typed is dropped",
       KeyScript().Key('2').Line("1").Type(kErase4).Line("1900").Enter().Line("2").Type("\b1"),
       SIGTERM, "T1.AEL", Crlf({"1900,30", "1980,20", "1500,15"})},
      {"member codes by hand: player 3's code, the next player's being typed dropped",
       KeyScript().Key('/').Line("3").Line("3333333").Line("1").Type("99"), SIGHUP, "T1.AID",
       Crlf({CodeLine("1111111", 1), CodeLine("2222222", 2), CodeLine("3333333", 3)})},
      {"member codes from the list: the acquisition ends and writes first",
       KeyScript().Key('4').Key('1').Key(' '), SIGHUP, "T1.AID",
       Crlf({CodeLine("0000000", 1), CodeLine("0000000", 2), CodeLine("4444444", 3)})},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    Section(run);
    // The signal comes after the last key, while the field is still open.
    const sup::RunEnd end =
        RunNatrate(run, KeyScript().Key('a').Append(c.keys).Signal(c.signal_number));
    EXPECT_EQ(end.kind, sup::RunEnd::kEnded) << c.what;
    // 129 for SIGHUP, 143 for SIGTERM.
    EXPECT_EQ(end.exit_code, 128 + c.signal_number) << c.what;
    // Comparing the whole file also shows that the players not reached keep their lines.
    EXPECT_EQ(run.ReadFile(c.file), c.bytes) << c.what;
  }
}

}  // namespace
