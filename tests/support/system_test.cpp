// Keyboard, printer page, programs, errors, clock and random numbers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/own_mounts.h"
#include "harness/children.h"
#include "harness/failing_close.h"
#include "harness/program_run.h"
#include "runtime.h"
#include "support/files.h"
#include "support/headless.h"
#include "support/support.h"
#include "support/test_hooks.h"

namespace {

using sup::KeyScript;
using sup::RunEnd;

// A paste, or what was typed over a slow link while a program was busy, waits whole: 4096 keys.
TEST(Keyboard, BufferHoldsAPasteOf4096Keys) {
  auto key = [](int i) { return std::string(1, static_cast<char>('A' + i % 26)) + char(i % 7); };
  sup::KeyQueue keys;
  for (int i = 0; i < 4096; ++i) ASSERT_TRUE(keys.Push(key(i))) << i;
  EXPECT_FALSE(keys.Push("z"));  // lost
  EXPECT_EQ(keys.Size(), 4096u);
  EXPECT_EQ(keys.Pop(), key(0));
  EXPECT_TRUE(keys.Push("z"));
  EXPECT_FALSE(keys.Push("z"));
  for (int i = 1; i < 4096; ++i) ASSERT_EQ(keys.Pop(), key(i)) << i;
  EXPECT_EQ(keys.Pop(), "z");
  EXPECT_TRUE(keys.Empty());
}

// The key script delivers a burst in one poll, as a paste arrives; what the buffer cannot
// hold is lost with one beep.
TEST(Keyboard, ABurstArrivesInOnePollAndLosesWhatTheBufferCannotHold) {
  const std::string paste = "TORNEO DI NATALE 2026";
  sup::HeadlessBackend backend(KeyScript().Burst(paste).Key('!').Burst(std::string(4100, 'x')));
  std::vector<size_t> items_left;
  std::string got;
  sup::RunHeadless(backend, [&] {
    got += sup::ReadKey();
    items_left.push_back(backend.script().size());
    got += sup::WaitKeys(20);  // the rest of the paste waits in the buffer
    items_left.push_back(backend.script().size());
    got += sup::WaitKeys(1 + 4096);
    got += sup::ReadKey();  // the 4 keys past the buffer's room are gone
    return 0;
  });
  EXPECT_EQ(items_left, (std::vector<size_t>{2, 2}));
  EXPECT_EQ(got, paste + "!" + std::string(4096, 'x'));
  EXPECT_EQ(backend.beeps(), 1);
}

TEST(Keyboard, ReadKeyReturnsAtOnceAndWaitKeysGivesOneBytePerKey) {
  sup::HeadlessBackend backend(KeyScript().Idle(2).Key('x').Ext(sup::kUp).Type("ab").Ext(sup::kF1));
  std::vector<std::string> polls;
  sup::RunHeadless(backend, [&] {
    for (int i = 0; i < 4; ++i) polls.push_back(sup::ReadKey());
    polls.push_back(sup::WaitKeys(3));  // "a", "b", then F1 as its byte 0
    polls.push_back(sup::WaitKeys(1));  // the script is used up: the run ends here
    return 0;
  });
  ASSERT_EQ(polls.size(), 5u);
  EXPECT_EQ(polls[0], "");
  EXPECT_EQ(polls[1], "");
  EXPECT_EQ(polls[2], "x");
  EXPECT_EQ(polls[3], std::string("\0H", 2));
  EXPECT_EQ(polls[4], std::string("ab\0", 3));
}

TEST(Keyboard, WaitingWithTheScriptUsedUpEndsTheRun) {
  sup::HeadlessBackend backend(KeyScript().Key('1'));
  int reached = 0;
  RunEnd end = sup::RunHeadless(backend, [&] {
    sup::WaitKeys(1);
    reached = 1;
    for (;;) {
      if (!sup::ReadKey().empty()) break;
      sup::IdleWait();
    }
    reached = 2;
    return 0;
  });
  EXPECT_EQ(end.kind, RunEnd::kScriptDone);
  EXPECT_EQ(reached, 1);
}

TEST(Printer, PageGoesOutAtLine61AfterIdleAndAtEnd) {
  sup::HeadlessBackend backend(KeyScript().Idle().Pause(9).Idle().Pause(1).Idle());
  sup::RunHeadless(backend, [&] {
    for (int i = 1; i <= 61; ++i) sup::PrinterWrite("riga " + std::to_string(i), true);
    EXPECT_EQ(backend.pages().size(), 1u);
    EXPECT_EQ(backend.pages()[0].size(), 60u);
    EXPECT_EQ(backend.pages()[0][59], "riga 60");
    sup::ReadKey();  // 9 seconds pass: not yet
    sup::ReadKey();
    EXPECT_EQ(backend.pages().size(), 1u);
    sup::ReadKey();  // the 10th second
    sup::ReadKey();
    EXPECT_EQ(backend.pages().size(), 2u);
    sup::PrinterWrite(std::string(85, 'x'), false);  // wraps at column 80
    sup::PrinterWrite(
        "\x0e"
        "wide",
        true);  // control bytes printed as characters
    return 0;
  });
  ASSERT_EQ(backend.pages().size(), 3u);  // sent at the end
  EXPECT_EQ(backend.pages()[1], std::vector<std::string>{"riga 61"});
  EXPECT_EQ(backend.pages()[2], (std::vector<std::string>{std::string(80, 'x'), "xxxxx\x0ewide"}));
}

// The wrap at column 80 of line 60 is also the page break: the character that follows opens
// the next page.
TEST(Printer, WrapAtTheLastColumnOfTheLastLine) {
  struct Case {
    const char* what;
    std::string line60;
    bool end_line;
    std::vector<std::string> page2;  // empty: no second page
  };
  const std::string full(80, 'y');
  const Case cases[] = {
      {"81 characters", full + "y", false, {"y"}},
      {"161 characters", full + full + "y", false, {full, "y"}},
      {"80 characters and the line end", full, true, {}},
  };
  for (const Case& c : cases) {
    sup::HeadlessBackend backend;
    sup::RunHeadless(backend, [&] {
      for (int i = 1; i <= 59; ++i) sup::PrinterWrite("riga", true);
      sup::PrinterWrite(c.line60, c.end_line);
      return 0;
    });
    ASSERT_EQ(backend.pages().size(), c.page2.empty() ? 1u : 2u) << c.what;
    EXPECT_EQ(backend.pages()[0].size(), 60u) << c.what;
    EXPECT_EQ(backend.pages()[0].back(), full) << c.what;
    if (!c.page2.empty()) {
      EXPECT_EQ(backend.pages()[1], c.page2) << c.what;
    }
  }
}

// Blank lines move the paper as any other: a page of them alone is sent all the same.
TEST(Printer, APageOfBlankLinesAloneIsSent) {
  struct Case {
    const char* what;
    int full_lines;   // lines of text before the blank ones
    int blank_lines;  // empty texts, each with its line end
    std::vector<std::string> last_page;
  };
  const Case cases[] = {
      {"one blank line", 0, 1, {""}},
      {"blank lines after a full page", sup::kPageLines, 3, {"", "", ""}},
  };
  for (const Case& c : cases) {
    sup::HeadlessBackend backend;
    sup::RunHeadless(backend, [&] {
      for (int i = 0; i < c.full_lines; ++i) sup::PrinterWrite("riga", true);
      for (int i = 0; i < c.blank_lines; ++i) sup::PrinterWrite("", true);
      return 0;
    });
    std::vector<std::vector<std::string>> pages;
    if (c.full_lines > 0) pages.emplace_back(c.full_lines, "riga");
    pages.push_back(c.last_page);
    EXPECT_EQ(backend.pages(), pages) << c.what;
  }
}

TEST(Programs, RunProgramClosesEverythingAndNamesTheProgram) {
  sup::HeadlessBackend backend;
  RunEnd end = sup::RunHeadless(backend, [] {
    sup::PrinterWrite("pending", false);
    sup::RunProgram("launcher.exe");
    return 0;
  });
  EXPECT_EQ(end.kind, RunEnd::kStarted);
  EXPECT_EQ(end.program, "LAUNCHER");
  EXPECT_EQ(backend.pages().size(), 1u);  // the page went out first
}

TEST(Programs, ProgramThatCannotBeStartedIsError53) {
  sup::HeadlessBackend backend;
  // A name that is no plain program name never reaches the backend, even one it could start.
  backend.SetPrograms({"ROUNDS", "../ROUNDS", "R.OUNDS"});
  int code = 0, line = 0;
  const RunEnd end = sup::RunHeadless(backend, [&] {
    sup::InstallHandler(true);
    sup::SetStep(4315);
    for (const char* name : {"FINALS", "../ROUNDS", "r.ounds", ""}) {
      try {
        sup::RunProgram(name);
      } catch (const sup::Error& e) {
        code = e.code();
        line = e.line();
      }
      EXPECT_EQ(code, 53) << name;
      EXPECT_EQ(line, 4315);
      EXPECT_EQ(sup::ErrorCode(), 53);
      EXPECT_EQ(sup::ErrorLine(), 4315);
      code = 0;
    }
    return 0;
  });
  EXPECT_NE(end.kind, RunEnd::kStarted) << end.program;
}

TEST(Programs, EndWithPromptWaitsForAKey) {
  sup::HeadlessBackend backend(KeyScript().Key(' '));
  RunEnd end = sup::RunHeadless(backend, []() -> int {
    sup::ConsoleWrite("53            55", false);
    sup::EndWithPrompt();
  });
  EXPECT_EQ(end.kind, RunEnd::kEnded);
  EXPECT_EQ(sup::TheScreen().RowText(2).substr(0, 25), "Press any key to continue");
  EXPECT_TRUE(backend.script().empty());
}

// A mark for the program an exec starts names this process; only this process takes its value,
// and the mark leaves the environment either way, so that nothing this program starts in turn
// inherits it.
TEST(Programs, AnEndMakesTheSavesLastOnFirstEachWhateverStoppedTheOneBefore) {
  // The saves of the inner screens come before those of the screens that hold them.
  sup::HeadlessBackend backend(KeyScript().Signal(SIGHUP));
  std::string made;
  const RunEnd end = sup::RunHeadless(backend, [&] {
    sup::OnLeave outer([&] { made += "outer "; });
    sup::OnLeave inner([&] {
      made += "inner ";
      sup::Raise(61);
    });
    for (;;) sup::WaitKeys(1);
    return 0;
  });
  EXPECT_EQ(made, "inner outer ");
  EXPECT_EQ(end.kind, RunEnd::kEnded);
  EXPECT_EQ(end.exit_code, 128 + SIGHUP);
}

TEST(Programs, AProcessMarkIsTakenOnlyByTheProcessItNames) {
  constexpr const char* kName = "FESTIVAL_TEST_MARK";
  const std::string own = std::to_string(getpid());
  const std::string made = sup::detail::ProcessMark(kName, "ROUNDS 3");
  struct Case {
    const char* what;
    std::string mark;
    std::optional<std::string> taken;
  };
  const Case cases[] = {
      {"made here", made.substr(made.find('=') + 1), "ROUNDS 3"},
      {"this process's pid, no value", own, ""},
      {"another process's", std::to_string(getpid() + 1) + " ROUNDS", std::nullopt},
      {"the parent's", std::to_string(getppid()) + " ROUNDS", std::nullopt},
      {"no pid", "ROUNDS", std::nullopt},
      {"a pid of 0", "0 ROUNDS", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(setenv(kName, c.mark.c_str(), 1), 0);
    EXPECT_EQ(sup::detail::TakeProcessMark(kName), c.taken);
    EXPECT_EQ(std::getenv(kName), nullptr);
    EXPECT_EQ(sup::detail::TakeProcessMark(kName), std::nullopt);
  }
}

TEST(Errors, UnhandledErrorShowsTheBoxAndYesGoesOn) {
  sup::HeadlessBackend backend(KeyScript().Key('y').Key('n'));
  bool went_on = false;
  std::string box;
  RunEnd end = sup::RunHeadless(backend, [&] {
    sup::ConsoleWrite("under the box", false);
    sup::SetStep(42);
    sup::MoveCursor(30, 1);  // error 5, no handler: the box, "y" goes on
    went_on = true;
    EXPECT_EQ(sup::TheScreen().RowText(1).substr(0, 13), "under the box");  // restored
    sup::Raise(sup::kFileNotFound);                                         // "n" ends the program
    went_on = false;
    return 0;
  });
  EXPECT_TRUE(went_on);
  EXPECT_EQ(end.kind, RunEnd::kEnded);
  EXPECT_EQ(sup::ErrorCode(), 53);
}

TEST(Errors, BoxText) {
  sup::HeadlessBackend backend;
  sup::RunHeadless(backend, [] {
    sup::SetStep(90);
    sup::Raise(sup::kInputPastEnd);  // the script is used up while the box waits
    return 0;
  });
  std::string all;
  for (int r = 1; r <= 25; ++r) all += sup::TheScreen().RowText(r) + "\n";
  EXPECT_NE(all.find("Unhandled Error #62"), std::string::npos);
  EXPECT_NE(all.find("Line: 90"), std::string::npos);
  EXPECT_NE(all.find("Input past end of file"), std::string::npos);
  EXPECT_NE(all.find("Continue?"), std::string::npos);
}

TEST(Errors, BoxShowsTheErrorsOwnMessage) {
  sup::HeadlessBackend backend;
  std::string caught;
  sup::RunHeadless(backend, [&] {
    sup::InstallHandler(true);
    try {
      sup::Raise(sup::kPermissionDenied, "T1.TXT links out of the folder");
    } catch (const sup::Error& e) {
      caught = e.what();
    }
    sup::InstallHandler(false);
    sup::Raise(sup::kPermissionDenied, "T1.TXT links out of the folder");
    return 0;
  });
  EXPECT_EQ(caught, "error 70 at 0: T1.TXT links out of the folder");
  std::string all;
  for (int r = 1; r <= 25; ++r) all += sup::TheScreen().RowText(r) + "\n";
  EXPECT_NE(all.find("Unhandled Error #70"), std::string::npos);
  EXPECT_NE(all.find("T1.TXT links out of the folder"), std::string::npos);
  EXPECT_EQ(all.find("Permission denied"), std::string::npos);
  EXPECT_EQ(sup::LatestErrorMessage(), "T1.TXT links out of the folder");
}

// A printer whose pages cannot be kept (the spool file refused).
class RefusingPrinter : public sup::HeadlessBackend {
 public:
  void SendPage(const std::vector<std::string>& lines) override {
    sup::HeadlessBackend::SendPage(lines);
    sup::Raise(sup::kPermissionDenied, "STAMPA.SPL links out of the folder");
  }
};

TEST(Printer, APageThatRaisesIsSentOnce) {
  RefusingPrinter printer;
  int caught = 0;
  RunEnd end = sup::RunHeadless(printer, [&] {
    sup::InstallHandler(true);
    try {
      for (int i = 0; i <= sup::kPageLines; ++i) sup::PrinterWrite("riga", true);
    } catch (const sup::Error& e) {
      caught = e.code();
    }
    sup::InstallHandler(false);
    return 0;  // the end sends nothing more
  });
  EXPECT_EQ(caught, sup::kPermissionDenied);
  EXPECT_EQ(end.kind, RunEnd::kEnded);
  EXPECT_EQ(printer.pages().size(), 1u);
}

// What the end of a program raises as it sends the last page is shown in the box as well, and
// the program still ends, with its own exit code.
TEST(Printer, APageRefusedAtTheEndIsShownAndTheProgramEnds) {
  struct Watching : RefusingPrinter {
    std::string shown;  // every screen the keyboard was polled under
    void Poll(sup::KeyQueue& keys) override {
      for (int r = 1; r <= 25; ++r) shown += sup::TheScreen().RowText(r) + "\n";
      RefusingPrinter::Poll(keys);
    }
  } printer;
  printer.SetScript(KeyScript().Key('n'));
  int (*entry)() = [] {
    sup::InstallHandler(true);
    sup::PrinterWrite("ultima riga", true);
    return 4;
  };
  RunEnd end{RunEnd::kScriptDone, "", 0};
  try {
    sup::RunMain(printer, entry, "TEST", sup::FolderUse::kReadsOnly);
  } catch (const RunEnd& ended) {
    end = ended;
  }
  EXPECT_EQ(end.kind, RunEnd::kEnded);
  EXPECT_EQ(end.exit_code, 4);
  EXPECT_EQ(printer.pages().size(), 1u);
  EXPECT_NE(printer.shown.find("Unhandled Error #70"), std::string::npos);
  EXPECT_NE(printer.shown.find("STAMPA.SPL links out of the folder"), std::string::npos);
}

// Without a printer a page waits in the spool file; a spool that cannot keep it raises its
// file error as a printer fault, and the page waits, once, for the program to show it.
TEST(Printer, APageTheSpoolCannotKeepIsAPrinterFaultAndWaitsToBeShown) {
  harness::ProgramRun run;
  sup::HeadlessBackend printer;
  printer.SetNoPrinter();
  sup::RunHeadless(printer, [&] {
    sup::InstallHandler(true);
    sup::PrinterWrite("prima", true);
    sup::PrintPage();
    EXPECT_EQ(run.ReadFile(sup::kSpoolFile), "prima\n\f\n");
    std::filesystem::remove(run.dir() + "/" + sup::kSpoolFile);
    std::filesystem::create_directory(run.dir() + "/" + sup::kSpoolFile);
    sup::PrinterWrite("seconda", true);
    bool printing = false;
    try {
      sup::PrintPage();
    } catch (const sup::Error& e) {
      EXPECT_EQ(e.code(), sup::kPathFileAccess);
      printing = e.AtStep(140).printing();
    }
    EXPECT_TRUE(printing);
    EXPECT_EQ(sup::TakeRefusedPage(), std::vector<std::string>{"seconda"});
    EXPECT_TRUE(sup::TakeRefusedPage().empty());
    sup::InstallHandler(false);
    return 0;
  });
  EXPECT_TRUE(printer.pages().empty());
}

// What a page's way to the spool did, in turn: "change" for each call that changes a file,
// "data" and "names" for each sync of a file's data and of the folder's names. With
// `fail_spool_close`, the system's own close of the spool fails from its data's sync on.
std::vector<std::string> spool_steps;
bool fail_spool_close = false;
void NoteSpoolChange() { spool_steps.push_back("change"); }
void NoteSpoolSync(bool folder) {
  spool_steps.push_back(folder ? "names" : "data");
  if (!folder && fail_spool_close) harness::FailCloseOf(sup::kSpoolFile);
}

// The spool holds the only copy of a page the printer refused: the page is on the disk before
// the program goes on, and so is the name of a spool just made. A spool that cannot put it
// there (its write, its sync or its close fails) is a printer fault, and the page waits to be
// shown.
TEST(Printer, APageInTheSpoolIsOnTheDiskBeforeTheProgramGoesOn) {
  // The disk's own failures, each in a child process of its own: its blocks full (its inodes
  // free, so the spool is made), or the system's close failing.
  enum Disk { kAsItIs, kBlocksFull, kOwnClose };
  struct Case {
    const char* what;
    bool there;  // the spool is there before the page
    Disk disk;
    int sync_fault;
    int close_fault;
    std::vector<std::string> steps;  // the open, the write, then the syncs
    int error;                       // else 0: the printer fault's, the page to be shown
  };
  const int kAccess = sup::kPathFileAccess;
  const int kFull = sup::kDiskFull;
  const Case cases[] = {
      {"the spool made", false, kAsItIs, 0, 0, {"change", "change", "data", "names"}, 0},
      {"the spool there already", true, kAsItIs, 0, 0, {"change", "change", "data"}, 0},
      {"no sync taken", false, kAsItIs, EINVAL, 0, {"change", "change", "data", "names"}, 0},
      {"its sync fails", true, kAsItIs, EIO, 0, {"change", "change", "data"}, kAccess},
      {"its close fails", true, kAsItIs, 0, EIO, {"change", "change", "data"}, kAccess},
      {"its write fails: no blocks free", false, kBlocksFull, 0, 0, {"change", "change"}, kFull},
      {"the system's close fails", true, kOwnClose, 0, 0, {"change", "change", "data"}, kAccess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness::ProgramRun run;
    const std::string before = c.there ? "earlier\n\f\n" : "";
    if (c.there) run.WriteFile(sup::kSpoolFile, before);
    const auto spool = [&] {
      sup::HeadlessBackend printer;
      printer.SetNoPrinter();
      int code = 0;
      std::vector<std::string> refused;
      sup::RunHeadless(printer, [&] {
        sup::InstallHandler(true);
        sup::PrinterWrite("prima", true);
        spool_steps.clear();
        sup::detail::SetFileChangeHook(NoteSpoolChange);
        sup::detail::SetSyncHook(NoteSpoolSync);
        sup::detail::SetSyncFault(c.sync_fault);
        sup::detail::SetCloseFault(c.close_fault);
        try {
          sup::PrintPage();
        } catch (const sup::Error& e) {
          code = e.AtStep(140).printing() ? e.code() : -1;
        }
        sup::detail::SetFileChangeHook(nullptr);
        sup::detail::SetSyncHook(nullptr);
        sup::detail::SetSyncFault(0);
        sup::detail::SetCloseFault(0);
        refused = sup::TakeRefusedPage();
        sup::InstallHandler(false);
        return 0;
      });
      EXPECT_EQ(spool_steps, c.steps);
      EXPECT_EQ(code, c.error);
      EXPECT_EQ(refused,
                c.error == 0 ? std::vector<std::string>{} : std::vector<std::string>{"prima"});
      if (c.error == 0) {
        EXPECT_EQ(run.ReadFile(sup::kSpoolFile), before + "prima\n\f\n");
      }
    };
    if (c.disk == kAsItIs) {
      spool();
      continue;
    }
    const std::map<std::string, std::string> files = run.Contents();
    const int status = e2e::InChild(
        c.disk == kBlocksFull,
        [&] {
          return c.disk == kBlocksFull ? e2e::FullDiskOver(run.dir(), files, false)
                                       : harness::CloseCanBeFailed();
        },
        [&] {
          // The child's own failures, shown as they come: not those of the rows before it.
          return harness::ChecksHeld([&] {
            fail_spool_close = c.disk == kOwnClose;
            spool();
          });
        });
    if (status == e2e::kCannotSetUp) {
      std::fprintf(stderr, "%s: cannot be set up here\n", c.what);
      continue;
    }
    EXPECT_EQ(status, 0);
  }
}

// What the file layer says of a link out of the folder, in Italian too, stays with the error
// when a step of its own shows it.
TEST(Errors, AnErrorShownAtAnotherStepKeepsItsTexts) {
  harness::ProgramRun run;
  std::filesystem::create_symlink(
      "../" + std::filesystem::path(run.dir()).filename().string() + "-out", run.dir() + "/T1.TXT");
  sup::HeadlessBackend backend;
  sup::RunHeadless(backend, [] {
    sup::InstallHandler(true);
    sup::SetStep(3775);
    try {
      sup::OpenFile("T1.TXT", sup::FileMode::kAppend, 2);
      ADD_FAILURE();
    } catch (const sup::Error& e) {
      const sup::Error shown = e.AtStep(210);
      EXPECT_EQ(shown.code(), sup::kPermissionDenied);
      EXPECT_EQ(shown.line(), 210);
      EXPECT_EQ(shown.message(), "T1.TXT links out of the folder");
      EXPECT_EQ(shown.text(), "T1.TXT punta fuori dalla cartella");
      EXPECT_FALSE(shown.printing());
    }
    EXPECT_EQ(sup::LatestError().text(), "T1.TXT punta fuori dalla cartella");
    sup::InstallHandler(false);
    return 0;
  });
}

TEST(Clock, DateAndTimeTexts) {
  sup::HeadlessBackend backend(KeyScript().Pause(3725).Idle());
  backend.SetClock(2027, 3, 4, 9, 5, 7);
  sup::RunHeadless(backend, [] {
    EXPECT_EQ(sup::CurrentDate(), "03-04-2027");
    EXPECT_EQ(sup::CurrentTime(), "09:05:07");
    sup::ReadKey();
    EXPECT_EQ(sup::CurrentTime(), "10:07:12");
    return 0;
  });
}

TEST(Random, SequenceFromTheFixedSeedAtEveryStart) {
  for (int run = 0; run < 2; ++run) {
    sup::HeadlessBackend backend;
    sup::RunHeadless(backend, [] {
      EXPECT_FLOAT_EQ(sup::NextRandom(), 11837123.0f / 16777216.0f);
      EXPECT_FLOAT_EQ(sup::NextRandom(), 8949370.0f / 16777216.0f);
      EXPECT_FLOAT_EQ(sup::NextRandom(), 9722709.0f / 16777216.0f);
      return 0;
    });
  }
}

}  // namespace
