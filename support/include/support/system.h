// Printer, programs, clock and random numbers.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sup {

// --- Printer: a page of 80 columns by 60 lines -----------------------------------------
constexpr int kPageLines = 60;
constexpr int kPageColumns = 80;
// Writes onto the page; every byte is printed as a character. The page goes to the printer
// when line 61 is reached, after 10 seconds without printer output, and at program end.
// A printer that refuses a page reports no error; a refused page kept in the spool file
// raises the file's error when it cannot be kept there, marked as met while printing
// (Error::printing), and the page waits in TakeRefusedPage for the program to show.
void PrinterWrite(std::string_view text, bool end_line);
void PrintPage();  // sends the page now when anything is on it
// The lines of the last page that neither the printer nor the spool took; empty once taken.
std::vector<std::string> TakeRefusedPage();
// Pages the printer refused, kept in the working directory.
inline constexpr const char* kSpoolFile = "STAMPA.SPL";

// --- Programs ---------------------------------------------------------------------------
// The eleven programs of the suite, by the names they run under.
inline constexpr std::array<std::string_view, 11> kSuitePrograms = {
    "ENTRIES", "ROUNDS",   "FINALS",  "NATRATE", "INTRATE", "INTERIM",
    "REVIEW",  "LAUNCHER", "NATLIST", "INTLIST", "LEDGER"};
// What the program started is told of the one that starts it (StartedBy): this program's
// name, or none, as from the shell, for a program given back the screen by one that could not
// run, so that two programs that cannot run never hand the screen back and forth.
enum class Starter { kThisProgram, kNone };
// Starts another program of the suite from the same folder (".EXE" dropped, upper-cased)
// after closing every file and sending the printer page; error 53 when it cannot be started.
void RunProgram(std::string_view name, Starter starter = Starter::kThisProgram);
[[noreturn]] void EndProgram(int exit_code = 0);
// "Press any key to continue", a key, then the end.
[[noreturn]] void EndWithPrompt();
// Starts this program again from the beginning.
void RestartProgram();
// The program of the suite that started this one ("ROUNDS"); empty where none did (a start
// from the shell, or a hand-back that names none).
const std::string& StartedBy();

// --- Leaving on a hang-up ---------------------------------------------------------------
// What leaving the current screen does (the save of what was typed there), for the end that
// a hang-up of the terminal, a termination, an interrupt or a quit asks: the program then
// does the actions in force, the innermost first, and ends. An action that waits for a key
// is cut short there.
class OnLeave {
 public:
  explicit OnLeave(std::function<void()> action);
  ~OnLeave();
  OnLeave(const OnLeave&) = delete;
  OnLeave& operator=(const OnLeave&) = delete;

 private:
  std::function<void()> action_;
};

// --- Clock and random numbers -----------------------------------------------------------
std::string CurrentDate();  // "MM-DD-YYYY"
std::string CurrentTime();  // "hh:mm:ss"
// state = (state * 16598013 + 12820163) AND 16777215; value = state / 16777216.
// The state is 327680 at every start.
float NextRandom();

}  // namespace sup
