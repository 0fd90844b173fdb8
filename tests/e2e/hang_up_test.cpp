// The terminal goes away under a program, as a closed window or a dropped line takes it: the
// built program on a pseudo-terminal whose master closes, then SIGHUP to its process group.
// The signals that follow the hang-up must not cut its end short: what the program had
// accepted is written as the screen's own end writes it, the printer's page waits in the spool
// file, and no temporary is left.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../ledger/ledger_fixture.h"
#include "../natrate/natrate_fixture.h"
#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"
#include "pty_program.h"

namespace {

using e2e::Printer;
using e2e::PtyExecutable;
using harness::ProgramRun;

constexpr size_t kNone = std::string::npos;

struct Case {
  const char* what;
  const char* program;
  std::function<void(ProgramRun&)> folder;
  const char* first_screen;
  std::string keys;  // typed in turn; the last of them are half a field
  std::vector<std::pair<std::string, std::function<bool(const std::string&)>>> files;
};

std::function<bool(const std::string&)> Holds(const std::string& expected) {
  return [expected](const std::string& bytes) { return bytes == expected; };
}

// The six players' federation report, one page with its form feed.
bool ReportPage(const std::string& spool) {
  return spool.find("  1 ROSSI MARIO              TO 1N") != kNone &&
         spool.find("  6 BLU GINO                 GE --") != kNone &&
         spool.find('\f') == spool.size() - 2 && spool.substr(spool.size() - 3) == "\n\f\n";
}

void NatrateSection(ProgramRun& run) {
  using natrate_test::Record;
  natrate_test::TournamentT1(run);
  run.WriteFile("T1.A", natrate_test::SectionFile("OPEN A", 9, 0,
                                                  {Record("ROSSI MARIO", "MI", "1N", {}),
                                                   Record("BIANCHI LUCA", "TO", "CM", {}),
                                                   Record("VERDI ANNA", "RM", "2N", {})}))
      .WriteFile("T1.AEL", natrate_test::Crlf({"1850,30", "1980,20", "1500,15"}))
      .WriteFile("T1.AID",
                 natrate_test::Crlf({"\"1111111ROSSI MARIO    \"", "\"2222222BIANCHI LUCA   \"",
                                     "\"0000000VERDI ANNA     \""}));
}

TEST(HangUp, WhatWasAcceptedIsWrittenWhateverSignalsFollow) {
  const std::string two_players = harness::SectionFile(
      "OPEN", 8, 0, {"ROSSI MARIO              TO 2N", "VERDI ANNA               RM -M"});
  const Case cases[] = {
      {"ENTRIES: a registration, and half the next name",
       "ENTRIES",
       [](ProgramRun& run) { run.Fixture("new-tournament"); },
       "ISCRIZIONI",
       "B1VERDI ANNA\rTO\r\r1500\r\r\rNER",
       {{"T1.B", Holds(harness::SectionFile("OPEN", 8, 0, {"VERDI ANNA               TO 1N"}))},
        {"T1.BEL", Holds("1500,30\r\n")},
        {"T1.BFI", Holds(harness::Quoted({""}))}}},
      {"ENTRIES: a correction, the new name given and the category half typed",
       "ENTRIES",
       [two_players](ProgramRun& run) {
         run.Fixture("new-tournament")
             .WriteFile("T1.C", two_players)
             .WriteFile("T1.CEL", "1650,30\r\n0,0\r\n")
             .WriteFile("T1.CFI", harness::Quoted({"", "1850"}));
       },
       "ISCRIZIONI",
       "C31\rNUOVO\r1",
       {{"T1.C", Holds(harness::SectionFile(
                     "OPEN", 8, 0,
                     {"NUOVO                       2N", "VERDI ANNA               RM -M"}))}}},
      {"LEDGER: the federation report on a printer that refuses it",
       "LEDGER",
       [](ProgramRun& run) { run.Fixture("six-players-finished"); },
       "CHIUSURA AMMINISTRATIVA DEL TORNEO",
       "14",
       {{"STAMPA.SPL", ReportPage}}},
      {"LEDGER: a form, its address and postcode given and the card half typed",
       "LEDGER",
       [](ProgramRun& run) { ledger_test::TournamentT1(run); },
       "CHIUSURA AMMINISTRATIVA DEL TORNEO",
       "111\rVIA PO 3\r101\r2.3",
       {{"T1.ADC",
         [](const std::string& bytes) {
           return ledger_test::RecordOf(bytes, 1) ==
                  ledger_test::AdminRecord({"ROSSI MARIO              MI ", "1N", "VIA PO 3", "101",
                                            "1234567", "0", "5.00", "0"});
         }}}},
      {"NATRATE: member codes by hand, the next player's number half typed",
       "NATRATE",
       NatrateSection,
       "SCELTA TORNEO",
       "a/3\r3333333\r1\r99",
       {{"T1.AID",
         Holds(natrate_test::Crlf({"\"1111111ROSSI MARIO    \"", "\"2222222BIANCHI LUCA   \"",
                                   "\"3333333VERDI ANNA     \""}))}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, std::string> files;
    {
      ProgramRun folder;
      c.folder(folder);
      files = folder.Contents();
    }
    PtyExecutable p(c.program, files, e2e::PtyOptions().PagesTo(Printer::kRefusing));
    ASSERT_FALSE(p.dir().empty());
    ASSERT_NE(p.WaitOutput(c.first_screen, 0), kNone) << p.output();
    p.TypeInTurn(c.keys);
    p.HangUp();
    // It ends of itself, as a hang-up ends it; a SIGHUP that comes once the terminal is given
    // back may still end it by that signal, with nothing left to write.
    const int status = p.WaitEnd();
    ASSERT_NE(status, -1) << "still running";
    EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGHUP) ||
                (WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP))
        << status;
    for (const auto& [name, done] : c.files) {
      const std::string bytes = harness::FileBytes(p.dir() / name);
      EXPECT_TRUE(done(bytes)) << name << ":\n" << bytes;
    }
    EXPECT_EQ(harness::LeftBehind(p.dir()), std::vector<std::string>{});
  }
}

}  // namespace
