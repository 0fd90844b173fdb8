// Each save flow is stopped by SIGKILL at every call that changes a file, one run per call.
// After each stop the next start must find every file of the section as it was before the
// save or every one as the save left it, never a mixture, and the section must open; a file
// written alone is whole, old or new; a report appended to keeps what it held.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>

#include "../entries/entries_fixture.h"
#include "../finals/results_fixture.h"
#include "../interim/interim_fixture.h"
#include "../natrate/natrate_fixture.h"
#include "../rounds/fixtures.h"
#include "common/files/section.h"
#include "common/files/section_file.h"
#include "common/screens/corrections.h"
#include "entries/entries.h"
#include "harness/file_bytes.h"
#include "harness/program_run.h"
#include "intrate/intrate.h"
#include "invariants.h"
#include "rounds/rounds.h"
#include "support/support.h"
#include "support/test_hooks.h"

namespace {

using harness::ProgramRun;
using sup::KeyScript;
using Files = std::map<std::string, std::string>;

int calls_left = 0;

void CountDown() {
  if (--calls_left == 0) raise(SIGKILL);
}

struct Flow {
  const char* what;
  std::function<void(ProgramRun&)> setup;
  std::function<void(ProgramRun&)> save;
  std::vector<std::string> files;          // the files the save changes together
  std::function<void(ProgramRun&)> check;  // the section opens
  std::vector<std::string> each = {};      // files the save changes one by one
  std::vector<std::string> appended = {};  // files the save only adds to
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

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

void Check(const Flow& flow) {
  ProgramRun reference;
  flow.setup(reference);
  const Files before = reference.Contents();
  flow.save(reference);
  const Files after = reference.Contents();
  std::vector<std::string> changed = flow.files;
  changed.insert(changed.end(), flow.each.begin(), flow.each.end());
  changed.insert(changed.end(), flow.appended.begin(), flow.appended.end());
  ASSERT_NE(Part(before, changed), Part(after, changed)) << flow.what;

  int n = 1;
  for (;; ++n) {
    ProgramRun run;
    flow.setup(run);
    if (!StoppedAt(run, flow, n)) break;
    // The next start finishes or drops what was under way.
    run.Run([] { return 0; });
    const Files now = run.Contents();
    const Files part = Part(now, flow.files);
    EXPECT_TRUE(part == Part(before, flow.files) || part == Part(after, flow.files))
        << flow.what << ": stopped at call " << n << Show(part);
    for (const std::string& name : flow.each) {
      const Files one = Part(now, {name});
      EXPECT_TRUE(one == Part(before, {name}) || one == Part(after, {name}))
          << flow.what << ": stopped at call " << n << Show(one);
    }
    // What was there stays; what is added is the start of what the whole save adds.
    for (const std::string& name : flow.appended) {
      const std::string old_bytes = Part(before, {name}).begin()->second;
      const std::string new_bytes = Part(now, {name}).begin()->second;
      const std::string all_bytes = Part(after, {name}).begin()->second;
      EXPECT_TRUE((new_bytes == "<none>" && old_bytes == "<none>") ||
                  ((old_bytes == "<none>" || StartsWith(new_bytes, old_bytes)) &&
                   StartsWith(all_bytes, new_bytes)))
          << flow.what << ": stopped at call " << n << "\n"
          << name << ":\n"
          << new_bytes;
    }
    EXPECT_EQ(harness::LeftBehind(run.dir()), std::vector<std::string>{})
        << flow.what << ": left at call " << n;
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
    // As registration loads it, a paired section taken.
    common::SectionLoadRules rules = common::kRegistrationLoad;
    rules.round = common::SectionLoadRules::Round::kAny;
    common::LoadSectionFile("T1", config, letter, s, rules);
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
    common::LoadSectionFile("T1", common::Config{}, 'A', s, {});
    opened = s.count == 6;
    return 0;
  });
  EXPECT_TRUE(opened);
}

// The section opens as the rating programs read it, and each of `files` that is there holds
// one line per record.
void RatedSectionOpens(ProgramRun& run, const std::vector<std::string>& files) {
  int count = -1;
  run.Run([&] {
    sup::InstallHandler();
    common::Config config;
    common::LoadSectionConfig("T1", config);
    common::Section s;
    common::LoadSectionFile("T1", config, 'A', s, {.letter_once_read = true});
    count = s.count;
    return 0;
  });
  ASSERT_GT(count, 0);
  for (const std::string& name : files) {
    if (!run.HasFile(name)) continue;
    const std::string text = run.ReadFile(name);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), count) << name;
  }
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
  // One player registered by hand; the empty name after him ends the run.
  const KeyScript neri = KeyScript()
                             .Key('C')
                             .Key('1')
                             .Line("NERI PAOLO")
                             .Line("NA")
                             .Enter()
                             .Line("1700")
                             .Enter()
                             .Line("1799");
  const Flow flows[] = {
      {"registration run",
       [&](ProgramRun& run) {
         entries_fixture::Tournament(run);
         entries_fixture::Section(run, 'C', two);
       },
       [&](ProgramRun& run) { run.Run(entries::EntriesMain, KeyScript(neri).Enter(), "ENTRIES"); },
       {"T1.C", "T1.CEL", "T1.CFI"},
       [](ProgramRun& run) { OpensWithAgreeingRatings(run, 'C'); }},
      {"a player registered, as he is taken",
       [&](ProgramRun& run) {
         entries_fixture::Tournament(run);
         entries_fixture::Section(run, 'C', two);
       },
       [&](ProgramRun& run) { run.Run(entries::EntriesMain, neri, "ENTRIES"); },
       {"T1.C", "T1.CEL", "T1.CFI"},
       [](ProgramRun& run) { OpensWithAgreeingRatings(run, 'C'); }},
      {"correction saved on a hang-up",
       [&](ProgramRun& run) {
         entries_fixture::Tournament(run);
         entries_fixture::Section(run, 'C', two);
       },
       [](ProgramRun& run) {
         run.Run(entries::EntriesMain,
                 KeyScript().Key('C').Key('3').Line("1").Line("NUOVO").Signal(SIGHUP), "ENTRIES");
       },
       {"T1.C", "T1.CEL", "T1.CFI"},
       [](ProgramRun& run) { OpensWithAgreeingRatings(run, 'C'); }},
      // The script ends at the next prompt: the run stops there with nothing more written.
      {"a result of the round, as it is taken",
       [](ProgramRun& run) { Round3(run, rounds_test::ItaloRound3()); },
       [](ProgramRun& run) {
         run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('1').Line("1").Key('1'), "ROUNDS");
       },
       {"T1.A"},
       OpensInRounds},
      {"cancellation of the round",
       [](ProgramRun& run) { Round3(run, rounds_test::ItaloRound3()); },
       [](ProgramRun& run) {
         run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('/').Key('1').Type("~~~").Key(' '),
                 "ROUNDS");
       },
       {"T1.A", "T1.ATP"},
       OpensInRounds},
      {"pairing confirmed",
       [](ProgramRun& run) { Round3(run, Round3Complete()); },
       [](ProgramRun& run) {
         // Menu 2, pair round 4, see it, confirm it.
         run.Run(rounds::RoundsMain,
                 KeyScript().Key('A').Key('4').Key('4').Key(' ').Key(' ').Key('1'), "ROUNDS");
       },
       {"T1.A", "T1.ATP"},
       OpensInRounds},
      {"a withdrawal typed in menu 2",
       [](ProgramRun& run) { Round3(run, Round3Complete()); },
       [](ProgramRun& run) {
         run.Run(rounds::RoundsMain, KeyScript().Key('A').Key('4').Key('3').Line("2"), "ROUNDS");
       },
       {"T1.A", "T1.ART"},
       OpensInRounds},
      {"pairing confirmed with a withdrawal held",
       [](ProgramRun& run) {
         Round3(run, Round3Complete());
         run.WriteFile("T1.ART", "3\r\n2\r\n");
       },
       [](ProgramRun& run) {
         run.Run(rounds::RoundsMain,
                 KeyScript().Key('A').Key('4').Key('4').Key(' ').Key(' ').Key('1'), "ROUNDS");
       },
       {"T1.A", "T1.ATP", "T1.ART"},
       OpensInRounds},
  };
  for (const Flow& flow : flows) Check(flow);
}

// The section saved with its ratings, which is a set of its own, inside a larger change that
// also removes the previous pairing list: the inner commit puts nothing in place, the outer
// one puts everything, so a stop between the two leaves every file old.
TEST(KillDuringSave, ASetInsideAnotherIsPartOfItsChange) {
  const Flow flow{"section saved inside a change that removes the previous pairing list",
                  [](ProgramRun& run) {
                    entries_fixture::Tournament(run);
                    entries_fixture::Section(run, 'C',
                                             {{"ROSSI MARIO", "TO", "2N", 1650, 30, ""},
                                              {"VERDI ANNA", "RM", "2N", 1500, 30, ""}});
                    run.WriteFile("T1.CTP", "2\r\n1\r\n");
                  },
                  [](ProgramRun& run) {
                    run.Run([] {
                      sup::InstallHandler();
                      common::Config config;
                      common::LoadSectionConfig("T1", config);
                      common::Section s;
                      common::LoadSectionFile("T1", config, 'C', s, common::kRegistrationLoad);
                      common::RecordWriter(s.records[2]).SetCategory("1N");
                      s.national[2] = 1720;
                      s.international[2] = "1700";
                      sup::FileSet files;
                      common::SaveSection("T1", s);
                      common::RemovePreviousPairing("T1", 'C');
                      files.Commit();
                      return 0;
                    });
                  },
                  {"T1.C", "T1.CEL", "T1.CFI", "T1.CTP"},
                  [](ProgramRun& run) { OpensWithAgreeingRatings(run, 'C'); }};
  Check(flow);
}

// Section A of the rating programs after round 3: four players, their national ratings and K,
// one international rating.
void RatedSection(ProgramRun& run) {
  using natrate_test::Record;
  natrate_test::TournamentT1(run);
  run.WriteFile("T1.A", natrate_test::SectionFile(
                            "OPEN TORINO", 9, 3,
                            {Record("ROSSI MARIO", "MI", "1N", {"002B2", "003N1", "004B2"}),
                             Record("BIANCHI LUCA", "TO", "CM", {"001N0", "004B2", "003N1"}),
                             Record("VERDI ANNA", "RM", "2N", {"004B1", "001B1", "002B1"}),
                             Record("NERI PAOLO", "TO", "NC", {"003N1", "002N0", "001N0"})}))
      .WriteFile("T1.AEL", natrate_test::Crlf({"1850,30", "1980,30", "1600,20", "1500,15"}));
}

TEST(KillDuringSave, ResultsRatingsCodesAndReports) {
  const std::vector<std::string> rating_files = {"T1.AEL", "T1.AFI", "T1.ACO", "T1.AID"};
  auto rated_opens = [rating_files](ProgramRun& run) { RatedSectionOpens(run, rating_files); };
  auto with_international = [](ProgramRun& run) {
    RatedSection(run);
    run.WriteFile("T1.AFI", natrate_test::Quoted({"", "2105", "", ""}));
  };
  const Flow flows[] = {
      {"cancellation of the last round",
       [](ProgramRun& run) {
         finals_test::TournamentT1(run);
         run.WriteFile("T1.A", finals_test::SixPlayers("   "))
             .WriteFile("T1.ATP", "2\r\n6\r\n3\r\n1\r\n4\r\n5\r\n");
       },
       [](ProgramRun& run) {
         run.Run(finals::FinalsMain, KeyScript().Key('A').Key('/').Key('1').Type("~~~"), "FINALS");
       },
       {"T1.A", "T1.ATP"},
       OpensInRounds},
      {"a result of the last round",
       [](ProgramRun& run) {
         finals_test::TournamentT1(run);
         run.WriteFile("T1.A", finals_test::SixPlayers("   "));
       },
       [](ProgramRun& run) {
         run.Run(finals::FinalsMain,
                 KeyScript().Key('A').Key('1').Line("1").Key('1').Idle().Enter().Idle(), "FINALS");
       },
       {"T1.A"},
       OpensInRounds},
      // One player: each player taken is a save of its own.
      {"initial national ratings",
       with_international,
       [](ProgramRun& run) {
         natrate_test::RunNatrate(run, KeyScript().Key('a').Key('1').Line("1650").Enter().Enter());
       },
       {"T1.AEL"},
       rated_opens},
      {"initial national ratings saved on a hang-up",
       with_international,
       [](ProgramRun& run) {
         natrate_test::RunNatrate(
             run, KeyScript().Key('a').Key('1').Line("1650").Enter().Type("20").Signal(SIGHUP));
       },
       {"T1.AEL"},
       rated_opens},
      {"rating changes to the print file",
       [with_international](ProgramRun& run) {
         with_international(run);
         run.WriteFile("T1.TXT", "EARLIER\r\n");
       },
       [](ProgramRun& run) {
         natrate_test::RunNatrate(run, KeyScript().Key('a').Type("88").Type("31").Key(' '));
       },
       {},
       rated_opens,
       {"T1.AIV"},
       {"T1.TXT"}},
      {"member codes from the national list",
       [with_international](ProgramRun& run) {
         with_international(run);
         std::string record = "ROSSI MARIO";
         record.resize(25, ' ');
         run.WriteFile("DUDAVARA.TXT", record + std::string(39, '.') + "1111111\r\n");
       },
       [](ProgramRun& run) {
         natrate_test::RunNatrate(run, KeyScript().Key('a').Key('4').Key('1').Key(' '));
       },
       {},
       rated_opens,
       {"T1.AID"}},
      {"international files written at the load",
       RatedSection,
       [](ProgramRun& run) { run.Run(intrate::IntrateMain, KeyScript().Key('a'), "INTRATE"); },
       {},
       rated_opens,
       {"T1.AFI", "T1.ACO"}},
      {"international codes typed",
       [with_international](ProgramRun& run) {
         with_international(run);
         run.WriteFile("T1.ACO", natrate_test::Crlf(
                                     {"\"-\",\"-\"", "\"-\",\"-\"", "\"-\",\"-\"", "\"-\",\"-\""}));
       },
       [](ProgramRun& run) {
         run.Run(intrate::IntrateMain,
                 KeyScript().Key('a').Key('7').Type("2\r12345678\r19850317\r"), "INTRATE");
       },
       {},
       rated_opens,
       {"T1.ACO"}},
      {"interim standings to the print file",
       [](ProgramRun& run) {
         interim_test::Tournament(run);
         run.WriteFile("T1.TXT", "EARLIER\r\n");
       },
       [](ProgramRun& run) { interim_test::RunInterim(run, KeyScript().Key('a').Type("881")); },
       {},
       [](ProgramRun& run) { RatedSectionOpens(run, {}); },
       {},
       {"T1.TXT"}},
  };
  for (const Flow& flow : flows) Check(flow);
}

// Saves that break what the checks hold: each check must find its fault.
TEST(KillDuringSave, PlantedFaultsAreFound) {
  auto report = [](ProgramRun& run) { run.WriteFile("T1.TXT", "EARLIER\r\n"); };
  auto nothing = [](ProgramRun&) {};
  // A file written line by line in place, not through a temporary: a stop halfway leaves half.
  const Flow in_place{"in place",
                      nothing,
                      [](ProgramRun& run) {
                        run.Run([] {
                          sup::OpenFile("T1.AIV", sup::FileMode::kAppend, 1);
                          for (const char* line : {"uno", "due", "tre"})
                            sup::WriteText(1, line, true);
                          sup::CloseFile(1);
                          return 0;
                        });
                      },
                      {},
                      nothing,
                      {"T1.AIV"}};
  EXPECT_FALSE(e2e::Failures([&] { Check(in_place); }).empty());
  // A report that rewrites what the file held instead of adding to it.
  const Flow rewritten{"rewritten",
                       report,
                       [](ProgramRun& run) {
                         run.Run([] {
                           sup::OpenFile("T1.TXT", sup::FileMode::kOutput, 1);
                           sup::WriteText(1, "NUOVO", true);
                           sup::CloseFile(1);
                           return 0;
                         });
                       },
                       {},
                       nothing,
                       {},
                       {"T1.TXT"}};
  EXPECT_FALSE(e2e::Failures([&] { Check(rewritten); }).empty());
}

}  // namespace
