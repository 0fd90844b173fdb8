// Each save flow is stopped by SIGKILL at every call that changes a file, one run per call.
// After each stop the next start must find every file of the section as it was before the
// save or every one as the save left it, never a mixture, and the section must open.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "../entries/entries_fixture.h"
#include "../rounds/fixtures.h"
#include "common/section.h"
#include "common/section_file.h"
#include "entries/entries.h"
#include "harness/program_run.h"
#include "rounds/rounds.h"
#include "support/support.h"

namespace {

using harness::ProgramRun;
using sup::KeyScript;
using Files = std::map<std::string, std::string>;

int calls_left = 0;

void CountDown() {
  if (--calls_left == 0) raise(SIGKILL);
}

// Every file of the folder, hidden ones included, with its bytes.
Files Snapshot(const ProgramRun& run) {
  Files files;
  for (const std::string& name : run.Files()) files[name] = run.ReadFile(name);
  return files;
}

struct Flow {
  const char* what;
  std::function<void(ProgramRun&)> setup;
  std::function<void(ProgramRun&)> save;
  std::vector<std::string> files;  // the files the save changes together
  std::function<void(ProgramRun&)> check;  // the section opens
};

// Runs the save in a child stopped at its `n`-th file-changing call; false when the save
// ended before that call.
bool StoppedAt(ProgramRun& run, const Flow& flow, int n) {
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    calls_left = n;
    sup::detail::SetFileChangeHook(CountDown);
    flow.save(run);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::string Show(const Files& files) {
  std::string text;
  for (const auto& [name, bytes] : files) text += "\n" + name + ":\n" + bytes;
  return text;
}

Files Part(const Files& all, const std::vector<std::string>& names) {
  Files part;
  for (const std::string& name : names) {
    auto it = all.find(name);
    part[name] = it == all.end() ? std::string("<none>") : it->second;
  }
  return part;
}

void Check(const Flow& flow) {
  ProgramRun reference;
  flow.setup(reference);
  const Files before = Snapshot(reference);
  flow.save(reference);
  const Files after = Snapshot(reference);
  ASSERT_NE(Part(before, flow.files), Part(after, flow.files)) << flow.what;

  int n = 1;
  for (;; ++n) {
    ProgramRun run;
    flow.setup(run);
    if (!StoppedAt(run, flow, n)) break;
    // The next start finishes or drops what was under way.
    run.Run([] { return 0; });
    const Files now = Snapshot(run);
    const Files part = Part(now, flow.files);
    EXPECT_TRUE(part == Part(before, flow.files) || part == Part(after, flow.files))
        << flow.what << ": stopped at call " << n << Show(part);
    for (const auto& [name, bytes] : now)
      EXPECT_NE(name[0], '.') << flow.what << ": " << name << " left at call " << n;
    flow.check(run);
  }
  EXPECT_GT(n, 3) << flow.what;  // the save did change files
}

void OpensWithAgreeingRatings(ProgramRun& run, char letter) {
  bool opened = false;
  run.Run([&] {
    sup::InstallHandler();
    common::Config config;
    common::LoadSectionConfig("T1", config);
    common::Section s;
    common::LoadSection("T1", config, letter, s, {.refuse_paired = false});
    // As many national rating lines as records.
    sup::OpenFile(std::string("T1.") + letter + "EL", sup::FileMode::kInput, 1);
    for (int i = 1; i <= s.count; ++i) sup::ReadLine(1);
    opened = sup::AtEndOfFile(1);
    sup::CloseFile(1);
    return 0;
  });
  EXPECT_TRUE(opened);
}

void OpensInRounds(ProgramRun& run) {
  bool opened = false;
  run.Run([&] {
    sup::InstallHandler();
    common::Section s;
    common::OpenSectionFile("T1", 'A', s);
    common::ReadSectionBody(s, s.current_round != 0);
    opened = s.count == 6;
    return 0;
  });
  EXPECT_TRUE(opened);
}

rounds_test::SectionFile Round3Complete() {
  rounds_test::SectionFile s = rounds_test::ItaloRound3();
  const char* results = "201120";
  for (int p = 1; p <= 6; ++p) s.records[p - 1] += results[p - 1];
  return s;
}

void Round3(ProgramRun& run, const rounds_test::SectionFile& s) {
  rounds_test::Tournament(run);
  rounds_test::WriteSection(run, 'A', s);
  run.WriteFile("T1.ATP", rounds_test::kRound2List);
}

TEST(KillDuringSave, EveryFileOldOrEveryFileNew) {
  // As the program writes them back (an international rating above 1399 zeroes the national
  // one), so that its saves of the section as loaded change nothing.
  const std::vector<entries_fixture::Player> two = {{"ROSSI MARIO", "TO", "2N", 1650, 30, ""},
                                                    {"VERDI ANNA", "RM", "-M", 0, 0, "1850"}};
  const Flow flows[] = {
      {"registration run",
       [&](ProgramRun& run) {
         entries_fixture::Tournament(run);
         entries_fixture::Section(run, 'C', two);
       },
       [](ProgramRun& run) {
         run.Run(entries::EntriesMain,
                 KeyScript().Key('C').Key('1').Line("NERI PAOLO").Line("NA").Enter().Line(
                     "1700").Enter().Line("1799").Enter(),
                 "ENTRIES");
       },
       {"T1.C", "T1.CEL", "T1.CFI"}, [](ProgramRun& run) { OpensWithAgreeingRatings(run, 'C'); }},
      {"cancellation of the round",
       [](ProgramRun& run) { Round3(run, rounds_test::ItaloRound3()); },
       [](ProgramRun& run) {
         run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('/').Key('1').Type("~~~").Key(' '),
                 "ROUNDS");
       },
       {"T1.A", "T1.ATP"}, OpensInRounds},
      {"pairing confirmed",
       [](ProgramRun& run) { Round3(run, Round3Complete()); },
       [](ProgramRun& run) {
         // Menu 2, pair round 4, see it, confirm it.
         run.Run(rounds::RoundsMain,
                 KeyScript().Key('A').Key('4').Key('4').Key(' ').Key(' ').Key('1'), "ROUNDS");
       },
       {"T1.A", "T1.ATP"}, OpensInRounds},
  };
  for (const Flow& flow : flows) Check(flow);
}

}  // namespace
