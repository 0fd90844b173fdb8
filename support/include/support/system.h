// Printer, programs, clock and random numbers.
#pragma once
#include <string>
#include <string_view>

namespace sup {

// --- Printer: a page of 80 columns by 60 lines -----------------------------------------
constexpr int kPageLines = 60;
constexpr int kPageColumns = 80;
// Writes onto the page; every byte is printed as a character. The page goes to the printer
// when line 61 is reached, after 10 seconds without printer output, and at program end.
// Printing reports no error.
void PrinterWrite(std::string_view text, bool end_line);
void PrintPage();  // sends the page now when anything is on it

// --- Programs ---------------------------------------------------------------------------
// Starts another program of the suite from the same folder (".EXE" dropped, upper-cased)
// after closing every file and sending the printer page; error 53 when it cannot be started.
void RunProgram(std::string_view name);
[[noreturn]] void EndProgram(int exit_code = 0);
// "Press any key to continue", a key, then the end.
[[noreturn]] void EndWithPrompt();
// Starts this program again from the beginning.
void RestartProgram();
// The name this program runs under ("ENTRIES").
const std::string& ProgramName();

// --- Clock and random numbers -----------------------------------------------------------
std::string CurrentDate();  // "MM-DD-YYYY"
std::string CurrentTime();  // "hh:mm:ss"
// state = (state * 16598013 + 12820163) AND 16777215; value = state / 16777216.
// The state is 327680 at every start.
float NextRandom();

}  // namespace sup
