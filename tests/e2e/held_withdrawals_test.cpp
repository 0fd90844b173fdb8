// ROUNDS on a terminal: a withdrawal or a return typed in menu 2 holds however the arbiter
// leaves the section, hands over to another program or loses the program, until the next round
// is paired; the folder shows its file only while it waits for that pairing.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "../rounds/fixtures.h"
#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "pty_program.h"
#include "rounds/rounds.h"

namespace {

namespace fs = std::filesystem;
using e2e::PtyExecutable;
using Files = std::map<std::string, std::string>;

constexpr size_t kNone = std::string::npos;
constexpr char kProgramMenu[] = "Sigla del Festival in linea:  T1";

// Section A to pair round 4, and section B beside it, as another section to go to.
void Lay(harness::ProgramRun& run, const rounds_test::SectionFile& section) {
  rounds_test::Tournament(run);
  rounds_test::WriteSection(run, 'A', section);
  rounds_test::WriteSection(run, 'B', rounds_test::ItaloRound3Complete());
  run.WriteFile("T1.ATP", rounds_test::kRound2List);
}

// The keys typed in turn, then, when given, the first screen of the program they start, which
// it draws whole (the terminal gets only what changed on the screen of a program at work).
void Step(PtyExecutable& p, const std::string& keys, const std::string& text = "") {
  const size_t at = p.output().size();
  p.TypeInTurn(keys);
  if (!text.empty()) {
    ASSERT_NE(p.WaitOutput(text, at), kNone) << keys << " then " << text << "\n" << p.output();
  }
}

// A program started anew on the folder of `gone`, at the program menu.
std::unique_ptr<PtyExecutable> StartedAgain(PtyExecutable& gone) {
  auto again = std::make_unique<PtyExecutable>("ROUNDS", Files{}, e2e::PtyOptions().In(gone.dir()));
  EXPECT_NE(again->WaitOutput(kProgramMenu, 0), kNone) << again->output();
  return again;
}

TEST(HeldWithdrawalsOnTheTerminal, AChangeHoldsUntilItsRoundIsPaired) {
  struct Change {
    const char* what;
    rounds_test::SectionFile section;
    std::string player;
    const char* held;  // CODE.SRT meanwhile
  };
  const Change changes[] = {
      {"a withdrawal", rounds_test::ItaloRound3Complete(), "2", "3\r\n2\r\n"},
      {"a return", rounds_test::ItaloRound3TwoWithdrawn(), "5", "3\r\n6\r\n"},
  };
  // From menu 2 away, with the program the keys then go to (a new one when this one is gone),
  // and the keys back to menu 2.
  using Away = std::function<std::unique_ptr<PtyExecutable>(PtyExecutable&)>;
  auto handed_over = [](const char* key, const char* screen) {
    return [key, screen](PtyExecutable& p) -> std::unique_ptr<PtyExecutable> {
      Step(p, "60");
      Step(p, key, screen);
      Step(p, "0", kProgramMenu);
      return nullptr;
    };
  };
  const struct {
    const char* what;
    Away away;
    const char* back;
  } ways[] = {
      {"staying", [](PtyExecutable&) { return nullptr; }, "64"},
      {"INTERIM and back", handed_over("G", " Classifica intermedia "), "A4"},
      {"REVIEW and back", handed_over("V", "PROGRAMMA  VISUALIZZAZIONE  TORNEO"), "A4"},
      {"another section and back",
       [](PtyExecutable& p) -> std::unique_ptr<PtyExecutable> {
         Step(p, "60B");
         return nullptr;
       },
       "0A4"},
      {"a hang-up",
       [](PtyExecutable& p) {
         p.HangUp();
         EXPECT_NE(p.WaitEnd(), -1);
         return StartedAgain(p);
       },
       "A4"},
      {"kill -9",
       [](PtyExecutable& p) {
         p.Stop(SIGKILL);
         return StartedAgain(p);
       },
       "A4"},
  };
  for (const Change& change : changes) {
    Files laid;
    std::string paired;  // the section once round 4 is confirmed, the change never left memory
    {
      harness::ProgramRun reference;
      Lay(reference, change.section);
      laid = reference.Contents();
      reference.Run(rounds::RoundsMain,
                    sup::KeyScript()
                        .Key('A')
                        .Key('4')
                        .Key('3')
                        .Line(change.player)
                        .Enter()
                        .Key('4')
                        .Key(' ')
                        .Key(' ')
                        .Key('1'),
                    "ROUNDS");
      paired = reference.ReadFile("T1.A");
      ASSERT_EQ(paired.substr(0, 14), "\"OPEN\",8,4,6\r\n") << change.what;
    }
    for (const auto& way : ways) {
      SCOPED_TRACE(std::string(change.what) + ", " + way.what);
      PtyExecutable first("ROUNDS", laid);
      ASSERT_NE(first.WaitOutput(kProgramMenu, 0), kNone) << first.output();
      Step(first, "A4");
      const Files before = harness::FolderContents(first.dir());
      Step(first, "3" + change.player + "\r\r");
      const fs::path held = first.dir() / "T1.ART";
      ASSERT_EQ(first.WaitFileHolding(held, change.held), change.held);
      Files waiting = before;
      waiting["T1.ART"] = change.held;
      EXPECT_EQ(harness::FolderContents(first.dir()), waiting);

      std::unique_ptr<PtyExecutable> again = way.away(first);
      PtyExecutable& p = again ? *again : first;
      // Back at menu 2, the round is paired with the change.
      Step(p, way.back);
      p.TypeInTurn("4  1");
      const std::string section = p.WaitFile(first.dir() / "T1.A", [](const std::string& bytes) {
        return bytes.rfind("\"OPEN\",8,4,6\r\n", 0) == 0;
      });
      EXPECT_EQ(section, paired);
      EXPECT_EQ(p.WaitFile(held, [](const std::string& bytes) { return bytes.empty(); }), "");
      EXPECT_FALSE(fs::exists(held));
    }
  }
}

}  // namespace
