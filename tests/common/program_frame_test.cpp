// The frame's way back to another program and its error trap, driven headless.
#include "common/screens/program_frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <utility>

#include "harness/program_run.h"

namespace {

namespace fs = std::filesystem;
using harness::ProgramRun;

// The step and code of the error a way back raises (the program to go back to is absent),
// with the screen it leaves.
TEST(ReturnTo, StepsWaitScreenAndFiles) {
  // Row 1 holds MARK before each call, so mark_kept tells whether the screen was cleared before
  // the error came out. The step is the one in force at the failure and shows how far the way back
  // had got.
  struct Case {
    const char* what;
    common::ReturnRules rules;
    bool close_fails;  // a rewrite open whose rename cannot succeed
    int code;
    int step;
    bool mark_kept;    // what was on row 1 before
    int wait_row;      // 0: no wait message
    const char* wait;  // from column 35
  };
  // The first case sets no clear_screen and still loses MARK, because a wait message clears the
  // screen by itself. The two close failures differ in tidy_at_hand_over: without it the files are
  // closed at step 5500, before the clearing, so MARK stays; with it the close waits for step
  // 5510, when the message is already on row 12.
  const Case cases[] = {
      {"wait, then the hand-over's own step",
       {.step = 5500, .wait_row = 10, .wait_text = "Aspetta.", .hand_over_step = 5510},
       false,
       sup::kFileNotFound,
       5510,
       false,
       10,
       "Aspetta."},
      {"one step, the screen cleared",
       {.step = 165, .clear_screen = true},
       false,
       sup::kFileNotFound,
       165,
       false,
       0,
       ""},
      {"one step, nothing cleared", {.step = 165}, false, sup::kFileNotFound, 165, true, 0, ""},
      {"a file that cannot be closed shows at the first step, the screen as it was",
       {.step = 5500, .hand_over_step = 5510, .close_files = true, .clear_screen = true},
       true,
       sup::kPathFileAccess,
       5500,
       true,
       0,
       ""},
      {"a file that cannot be closed shows at the hand-over's step",
       {.step = 5500,
        .wait_row = 12,
        .wait_text = "Aspetta. ",
        .hand_over_step = 5510,
        .close_files = true,
        .clear_screen = true,
        .tidy_at_hand_over = true},
       true,
       sup::kPathFileAccess,
       5510,
       false,
       12,
       "Aspetta."},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    // With no program to be found, a way back that gets as far as the hand-over raises
    // kFileNotFound, so control reaches the catch below instead of leaving the run.
    run.OnlyPrograms({});
    int code = 0, step = 0;
    run.Run([&] {
      sup::InstallHandler(true);
      // No case expects step 10: an error raised before ReturnTo had set its own step would show
      // up as 10.
      sup::SetStep(10);
      sup::ConsoleWrite("MARK", true);
      if (c.close_fails) {
        sup::OpenFile("OUT.TXT", sup::FileMode::kOutput, 1);
        sup::WriteText(1, "line", true);
        // The text written above still waits for its rename when a folder with something in it
        // takes the name OUT.TXT. A file cannot be renamed over such a folder, so closing file 1
        // fails.
        fs::create_directories("OUT.TXT/IN");
      }
      try {
        common::ReturnTo("ROUNDS", c.rules);
      } catch (const sup::Error& error) {
        code = error.code();
        step = error.line();
      }
      return 0;
    });
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_EQ(step, c.step) << c.what;
    EXPECT_EQ(run.RowTrimmed(1), c.mark_kept ? "MARK" : "") << c.what;
    if (c.wait_row != 0) {
      // The 34 blanks put the text at column 35. The row comes back without its trailing blanks,
      // so "Aspetta. " in the rules is expected as "Aspetta.".
      EXPECT_EQ(run.RowTrimmed(c.wait_row), std::string(34, ' ') + c.wait) << c.what;
    }
  }
}

// The trap's outcome by the error and the rules: the screen it goes on at (1 after the files
// were closed, 2 after a printer fault), or the end with the error line.
TEST(HandleError, OutcomesByRule) {
  using common::AfterPrinterFault;
  using common::TrapOutcome;
  // Differs from the two screens the rules name, 1 and 2, so an end cannot be taken for a resume.
  constexpr int kEnded = -1;
  struct Case {
    const char* what;
    sup::Error error;
    bool resumes;
    std::optional<TrapOutcome> bad_file_number;
    AfterPrinterFault destination;
    bool print_file_blocked;  // the print file is a folder
    int next;
    const char* destination_after;  // the destination starts on the printer
    bool files_closed;
  };
  const sup::Error printer(sup::kDeviceFault, 700), bad_file(sup::kBadFileNumber, 700),
      other(sup::kFileNotFound, 700);
  // kFileNotFound ends the run in the first case but goes on at screen 2 once marked
  // WhilePrinting, so the mark outweighs the code. An end leaves the destination on CARTA, even
  // where the next one was tried and its file could not be opened. With resumes false the run ends
  // whatever the other rules say in these cases.
  const Case cases[] = {
      {"any other error ends",
       other,
       true,
       {},
       AfterPrinterFault::kNextDestination,
       false,
       kEnded,
       "CARTA",
       false},
      {"printer fault: the next destination",
       printer,
       true,
       {},
       AfterPrinterFault::kNextDestination,
       false,
       2,
       "FILE ",
       false},
      {"an error while printing is a printer fault",
       other.WhilePrinting(),
       true,
       {},
       AfterPrinterFault::kNextDestination,
       false,
       2,
       "FILE ",
       false},
      {"printer fault: a print file that cannot be opened ends",
       printer,
       true,
       {},
       AfterPrinterFault::kNextDestination,
       true,
       kEnded,
       "CARTA",
       false},
      {"printer fault: the screen",
       printer,
       true,
       {},
       AfterPrinterFault::kScreen,
       false,
       2,
       "VIDEO",
       false},
      {"printer fault: the screen, every file closed",
       printer,
       true,
       {},
       AfterPrinterFault::kScreenAnew,
       false,
       2,
       "VIDEO",
       true},
      {"nothing to go back to: a printer fault ends",
       printer,
       false,
       {},
       AfterPrinterFault::kScreen,
       false,
       kEnded,
       "CARTA",
       false},
      {"a file number not open, without a rule, ends",
       bad_file,
       true,
       {},
       AfterPrinterFault::kScreen,
       false,
       kEnded,
       "CARTA",
       false},
      {"a file number not open closes every file", bad_file, true, TrapOutcome::kFilesClosed,
       AfterPrinterFault::kScreen, false, 1, "CARTA", true},
      {"a file number not open taken for a printer fault", bad_file, true,
       TrapOutcome::kPrinterFault, AfterPrinterFault::kScreen, false, 2, "VIDEO", false},
      {"nothing to go back to: a file number not open ends", bad_file, false,
       TrapOutcome::kFilesClosed, AfterPrinterFault::kScreen, false, kEnded, "CARTA", false},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    // Two lines, so that the later read of file 3 has text to find: an error there means a closed
    // number, not the file's end.
    run.WriteFile("IN.TXT", "one\r\ntwo\r\n");
    // The print file of T1 is T1.TXT; a folder of that name makes the change from CARTA to FILE
    // fail at the open.
    if (c.print_file_blocked) fs::create_directory(run.dir() + "/T1.TXT");
    int next = kEnded;
    std::string destination, notice;
    bool files_closed = false;
    run.Run([&] {
      sup::InstallHandler(true);
      common::InputState in;
      common::PrintDestination d;
      d.Select("T1");  // CARTA
      sup::OpenFile("IN.TXT", sup::FileMode::kInput, 3);
      common::TrapRules<int> rules;
      rules.resumes = c.resumes;
      rules.bad_file_number = c.bad_file_number;
      // 1 and 2 are the test's own screen numbers. HandleError returns the one whose rule applied,
      // which tells the two ways of going on apart.
      rules.after_files_closed = 1;
      rules.destination = c.destination;
      rules.after_printer_fault = 2;
      rules.on_new_destination = [&](const sup::Error& e) {
        notice = common::PrintStoppedNotice(e);
      };
      // The end leaves the run at its prompt: what follows is only reached on a return.
      destination = d.name();
      // When the trap ends the run, next stays kEnded, destination stays the CARTA noted just
      // above, and files_closed stays false.
      next = common::HandleError(in, d, "T1", c.error, rules);
      destination = d.name();
      try {
        // A probe: it reads a line while number 3 is open and raises kBadFileNumber once the trap
        // has closed every file.
        sup::ReadLine(3);
      } catch (const sup::Error& e) {
        files_closed = e.code() == sup::kBadFileNumber;
      }
      return 0;
    });
    EXPECT_EQ(next, c.next) << c.what;
    EXPECT_EQ(destination, c.destination_after) << c.what;
    EXPECT_EQ(files_closed, c.files_closed) << c.what;
    // The code as the screen shows a number, and its text.
    const std::map<int, std::pair<std::string, std::string>> shown = {
        {sup::kDeviceFault, {" 25", "Guasto della stampante"}},
        {sup::kBadFileNumber, {" 52", "Nome o numero di file errato"}},
        {sup::kFileNotFound, {" 53", "File non trovato"}}};
    const auto& [code, text] = shown.at(c.error.code());
    if (c.next == kEnded) {
      // The script holds no keys, so an ended run stops at its prompt for one: kScriptDone, not
      // kEnded.
      EXPECT_EQ(run.LastEnd().kind, sup::RunEnd::kScriptDone) << c.what;
      // Three characters of code and 12 blanks put the step 700 at column 16.
      EXPECT_EQ(run.RowTrimmed(1), code + std::string(12, ' ') + "700") << c.what;
      EXPECT_EQ(run.RowTrimmed(2), text) << c.what;
      EXPECT_EQ(run.RowTrimmed(3), "Press any key to continue") << c.what;
    }
    // The program hears of a change of destination, and of nothing else.
    EXPECT_EQ(notice,
              c.next == 2 ? "Stampa interrotta: errore " + code + " - destinazione VIDEO" : "")
        << c.what;
  }
}

}  // namespace
