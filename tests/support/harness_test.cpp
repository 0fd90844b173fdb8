// The harness itself: a tiny program driven by keys, its files, pages and hand-over.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "e2e/own_mounts.h"
#include "harness/children.h"
#include "harness/program_run.h"

namespace {

using harness::ProgramRun;
using sup::KeyScript;

// A menu: "1" asks a name and saves it, "2" prints it, "3" hands over to SECOND, Escape ends.
int TinyProgram() {
  for (;;) {
    sup::ClearScreen();
    sup::ConsoleWrite("1 = NOME   2 = STAMPA   3 = AVANTI", true);
    std::string key = sup::WaitKeys(1);
    if (key == "1") {
      sup::MoveCursor(3, 1);
      sup::ConsoleWrite("Nome: ", false);
      std::string name;
      for (;;) {
        std::string k = sup::ReadKey();
        if (k.empty()) {
          sup::IdleWait();
          continue;
        }
        if (k[0] == sup::kEnter) break;
        name += k;
        sup::ConsoleWrite(k, false);
      }
      sup::OpenFile("NOME.TXT", sup::FileMode::kOutput, 1);
      sup::WriteFields(1, {name, 1850});
      sup::CloseFile(1);
    } else if (key == "2") {
      sup::OpenFile("nome.txt", sup::FileMode::kInput, 1);
      sup::PrinterWrite(sup::ReadField(1), true);
      sup::CloseFile(1);
    } else if (key == "3") {
      sup::RunProgram("SECOND");
    } else if (key[0] == sup::kEscape) {
      return 0;
    }
  }
}

int SecondProgram() {
  sup::ConsoleWrite("SECONDO", true);
  sup::WaitKeys(1);
  return 0;
}

TEST(Harness, DrivesAProgramByKeysAndReadsWhatItLeft) {
  ProgramRun run;
  sup::RunEnd end =
      run.Run(TinyProgram, KeyScript().Key('1').Type("ROSSI").Idle(3).Enter().Key('2').Esc());
  EXPECT_EQ(end.kind, sup::RunEnd::kEnded);
  EXPECT_EQ(run.ReadFile("NOME.TXT"), "\"ROSSI\",1850\r\n");
  ASSERT_EQ(run.Pages().size(), 1u);
  EXPECT_EQ(run.Pages()[0], std::vector<std::string>{"ROSSI"});
  EXPECT_EQ(run.RowTrimmed(1), "1 = NOME   2 = STAMPA   3 = AVANTI");
}

TEST(Harness, StopsWhereTheScriptEnds) {
  ProgramRun run;
  run.Run(TinyProgram, KeyScript().Key('1').Type("BIA"));
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone);
  EXPECT_EQ(run.RowTrimmed(3), "Nome: BIA");
  EXPECT_FALSE(run.HasFile("NOME.TXT"));
}

TEST(Harness, ChainFollowsTheProgramsStarted) {
  harness::Programs()["TINY"] = TinyProgram;
  harness::Programs()["SECOND"] = SecondProgram;
  ProgramRun run;
  run.OnlyPrograms({"SECOND"});
  auto programs = run.Chain("TINY", KeyScript().Key('3').Key(' '));
  EXPECT_EQ(programs, (std::vector<std::string>{"TINY", "SECOND"}));
  EXPECT_EQ(run.RowTrimmed(1), "SECONDO");
  EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kEnded);
}

// A child whose body or set-up throws ends with a code of its own, whichever way it was run,
// and the test goes on in its own process alone; the checks made in a child give its code.
TEST(Harness, AChildEndsWithTheCodeOfWhatHappenedInIt) {
  const auto throws = []() -> int { throw std::runtime_error("a body that throws, as planned"); };
  EXPECT_EQ(harness::ExitsInChildren({throws, [] { return 3; }}),
            (std::vector<int>{harness::kBodyThrew, 3}));
  EXPECT_EQ(e2e::InChild(
                false, [] { return true; }, throws),
            harness::kBodyThrew);
  EXPECT_EQ(
      e2e::InChild(
          false, []() -> bool { throw std::runtime_error("a set-up that throws, as planned"); },
          [] { return 0; }),
      harness::kBodyThrew);
  EXPECT_EQ(e2e::InChild(
                false, [] { return false; }, [] { return 0; }),
            e2e::kCannotSetUp);
  EXPECT_EQ(harness::ExitsInChildren(
                {[] { return harness::ChecksHeld([] { ADD_FAILURE() << "planned, in a child"; }); },
                 [] { return harness::ChecksHeld([] { EXPECT_EQ(1, 1); }); }}),
            (std::vector<int>{1, 0}));
}

}  // namespace
