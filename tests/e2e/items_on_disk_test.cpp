// The runs that take one item after another (the results of a round, players registered by
// hand): the built program on a pseudo-terminal, each item typed and the next one asked. A
// SIGKILL then, as a crash or a power cut stops it, must find every item taken on disk; the
// run ended the normal way writes the very same bytes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../finals/finals_fixture.h"
#include "../rounds/fixtures.h"
#include "harness/config_file.h"
#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "harness/tournament_files.h"
#include "pty_program.h"

namespace {

using e2e::PtyExecutable;
using harness::ProgramRun;

constexpr size_t kNone = std::string::npos;

// ROUNDS' section A at round 1, eight players on four boards (1-2, 3-4, 5-6, 7-8), each
// record with the results of `results` after its group ("" none).
rounds_test::SectionFile EightAtRound1(const std::vector<std::string>& results) {
  rounds_test::SectionFile s;
  s.pairing = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int p = 1; p <= 8; ++p) {
    const int opponent = p % 2 ? p + 1 : p - 1;
    s.records.push_back(rounds_test::Head(rounds_test::kNames[p - 1]) + "00" +
                        std::to_string(opponent) + (p % 2 ? "B" : "N") + results[p - 1]);
  }
  return s;
}

// FINALS' section A at its last and only round, eight players on four boards.
std::string EightAtLastRound(const std::string& results) {
  const std::vector<std::string> heads = {
      common::RecordHead("ROSSI MARIO", "TO", "1N"), common::RecordHead("BIANCHI LUCA", "MI", "2N"),
      common::RecordHead("VERDI ANNA", "RM", "CM"),  common::RecordHead("NERI PAOLO", "TO", "1N"),
      common::RecordHead("GIALLI SARA", "NA", "3N"), common::RecordHead("BRUNI ENZO", "GE", "2N"),
      common::RecordHead("ROSA LIA", "AT", "1N"),    common::RecordHead("CONTI UGO", "CN", "NC")};
  std::vector<finals_test::Game> games = {{1, 2, ' '}, {3, 4, ' '}, {5, 6, ' '}, {7, 8, ' '}};
  for (size_t b = 0; b < games.size(); ++b) games[b].result = results[b];
  return finals_test::SectionFile("OPEN TORINO", 1, 1, finals_test::Records(heads, {games}), games);
}

// ROUNDS' tournament with that section, no result in yet.
void RoundOfFourBoards(ProgramRun& run) {
  rounds_test::Tournament(run);
  rounds_test::WriteSection(run, 'A', EightAtRound1({"", "", "", "", "", "", "", ""}));
}

struct Case {
  const char* what;
  const char* program;
  std::function<void(ProgramRun&)> folder;
  const char* first_screen;
  std::string to_the_entry;                  // from the first screen to the first item
  std::function<std::string(int)> asks_for;  // the prompt of the n-th item (from 1)
  std::vector<std::string> items;            // each typed once the one before is taken
  std::string leave;                         // the normal end of the run
  const char* after_leaving;                 // the screen the run goes back to
  std::map<std::string, std::string> files;  // as the items leave them, byte for byte
};

TEST(ItemsOnDisk, EachItemTakenIsWrittenBeforeTheNextIsAsked) {
  const auto result_prompt = [](int) { return std::string("IMMISSIONE RISULTATO :"); };
  // Board 1 by White: 1-0; board 2 by Black: a draw; board 3 by White: 0-1; board 4 waits.
  const std::vector<std::string> three_results = {"1\r1", "4\rX", "5\r0"};
  // A text that begins no name walks the boards without a result: the walk offers board 1,
  // then board 2.
  const auto walk_prompt = [](int n) {
    return std::string(n == 1 ? "IMMISSIONE RISULTATO :" : "VERDI ANNA");
  };
  const Case cases[]{
      {"ROUNDS: three results of a round of four boards",
       "ROUNDS",
       RoundOfFourBoards,
       "Sigla del Festival in linea:  T1",
       "A1",
       result_prompt,
       three_results,
       "\r",
       "MENU  1",
       {{"T1.A", rounds_test::Text(EightAtRound1({"2", "0", "1", "1", "0", "2", "", ""}))}}},
      {"ROUNDS: two results, then the first changed and left without one",
       "ROUNDS",
       RoundOfFourBoards,
       "Sigla del Festival in linea:  T1",
       "A1",
       result_prompt,
       {"1\r1", "4\rX", "2\rS\r"},
       "\r",
       "MENU  1",
       {{"T1.A", rounds_test::Text(EightAtRound1({"", "", "1", "1", "", "", "", ""}))}}},
      {"ROUNDS: a result typed on the walk over the boards",
       "ROUNDS",
       RoundOfFourBoards,
       "Sigla del Festival in linea:  T1",
       "A1",
       walk_prompt,
       {"QQ\r1"},
       "\r\r\r",
       "MENU  1",
       {{"T1.A", rounds_test::Text(EightAtRound1({"2", "0", "", "", "", "", "", ""}))}}},
      {"FINALS: three results of a last round of four boards",
       "FINALS",
       [](ProgramRun& run) {
         finals_test::TournamentT1(run, finals_test::Config({{"MAGISTRALE", 1}}));
         run.WriteFile("T1.A", EightAtLastRound("    "));
       },
       "Sigla del Festival in linea:  T1",
       "A1",
       result_prompt,
       three_results,
       "\r",
       "MENU 1",
       {{"T1.A", EightAtLastRound("1X0 ")}}},
      {"ENTRIES: two players registered by hand",
       "ENTRIES",
       [](ProgramRun& run) { run.Fixture("new-tournament"); },
       "ISCRIZIONI",
       "B1",
       // The terminal moves over the blanks before the number.
       [](int n) { return std::to_string(n) + " Nome:"; },
       {"VERDI ANNA\rTO\r\r1500\r\r\r", "ROSSI MARIO\rMI\r\r1620\r\r2105\r"},
       "\r",
       "CANCELLAZIONI",
       // An international rating above 1799 leaves no K.
       {{"T1.B",
         harness::SectionFile(
             "OPEN", 8, 0, {"VERDI ANNA               TO 1N", "ROSSI MARIO              MI 1N"})},
        {"T1.BEL", "1500,30\r\n1620,0\r\n"},
        {"T1.BFI", harness::Quoted({"", "2105"})}}},
      {"ENTRIES: the rounds of a section without players and of none in the configuration",
       "ENTRIES",
       [](ProgramRun& run) {
         run.Fixture("new-tournament");
         // The header as a new tournament writes it: the program's maximum.
         run.WriteFile("T1.CFG", harness::ConfigFile({.rounds = {0, 8, 8, 8, 8}}))
             .WriteFile("T1.A", "\"OPEN\",11,0,0\r\n");
       },
       "ISCRIZIONI",
       "A",
       [](int n) { return std::string(n == 1 ? "NUMERO TURNI" : "Turni: 7"); },
       {"7\r"},
       "00",  // to the program menu, then to the tournaments
       "Se vuoi uscire dal programma",
       {{"T1.A", "\"OPEN\",7,0,0\r\n"}}},
  };
  for (const Case& c : cases) {
    for (const bool killed : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (killed ? ", then SIGKILL" : ", then the run's end"));
      std::map<std::string, std::string> files;
      {
        ProgramRun folder;
        c.folder(folder);
        files = folder.Contents();
      }
      PtyExecutable p(c.program, files);
      ASSERT_FALSE(p.dir().empty());
      ASSERT_NE(p.WaitOutput(c.first_screen, 0), kNone) << p.output();
      p.TypeInTurn(c.to_the_entry);
      size_t at = p.WaitOutput(c.asks_for(1), 0);
      ASSERT_NE(at, kNone) << p.output();
      for (size_t i = 0; i < c.items.size(); ++i) {
        p.TypeInTurn(c.items[i]);
        at = p.WaitOutput(c.asks_for(static_cast<int>(i) + 2), at);
        ASSERT_NE(at, kNone) << p.output();
      }
      if (killed) {
        for (const auto& [name, bytes] : c.files) p.WaitFileHolding(p.dir() / name, bytes);
        const int status = p.Stop(SIGKILL);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
      } else {
        p.TypeInTurn(c.leave);
        ASSERT_NE(p.WaitOutput(c.after_leaving, at), kNone) << p.output();
        for (const auto& [name, bytes] : c.files) p.WaitFileHolding(p.dir() / name, bytes);
      }
      for (const auto& [name, bytes] : c.files)
        EXPECT_EQ(harness::FileBytes(p.dir() / name), bytes) << name;
      EXPECT_EQ(harness::LeftBehind(p.dir()), std::vector<std::string>{});
    }
  }
}

}  // namespace
