// The frame every program of the suite runs in: its start, its screen loop with the one trap,
// and its hand-over to another program.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/files/tournament.h"
#include "common/print/print_destination.h"
#include "common/screens/context.h"
#include "common/screens/program_state.h"
#include "common/screens/screen_loop.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/system.h"

namespace common {

// What every program sets before it reads a file: the date text of today ("DD-MM-YY") and
// the five default section names, which a missing or short configuration leaves in place.
void StartFrame(TournamentFrame& frame);

// The steps of a start that cannot go on without a tournament.
struct StartSteps {
  int code_step = 55;  // "SIGLA.5"
  // The screen cleared at this step before the configuration is read; 0: not cleared.
  int clear_step = 0;
  int sections_only_step = 97;  // see RequireSectionConfig
};
// A start that needs the tournament: "SIGLA.5" (at the code step a missing file, or a code no
// file name may carry, is error 53), then the configuration (missing: ConfigMissing; there but
// not to be opened: its error at step 90; an error within the five sections: step 92), read as
// far as it goes.
void LoadTournamentAndConfig(std::string& code, Config& config, const StartSteps& steps = {});
// The configuration read as far as it goes: missing, ConfigMissing; there but not to be
// opened, its error at step 90; an error within the five sections, at step 92; a file that ends
// after its sections leaves `sections_only_step`.
void RequireSectionConfig(std::string_view code, Config& config, int sections_only_step);
// The tournament's configuration is not there (a tournament whose sections were never
// confirmed in ENTRIES' Z): raised with the code (53) and step (90) of the failed read.
class ConfigMissing : public sup::Error {
 public:
  explicit ConfigMissing(const sup::Error& error) : sup::Error(error) {}
};
bool IsConfigMissing(const sup::Error& error);
// A program that cannot start without the configuration, which is missing: which file is
// missing and how it is made, a key, then back to the program that started this one (where
// none did, to `own_way_back`), having written nothing. The program gone back to is told of no
// starter, so that it never hands the screen back here.
[[noreturn]] void LeaveWithoutConfig(InputState& in, std::string_view code,
                                     std::string_view own_way_back);
// Reads "SIGLA.5" for a program that cannot go on without a tournament: every error, and a code
// no file name may carry (53), is raised at `step`.
void RequireTournamentCode(std::string& code, int step);

// Ends this program by starting another program of the suite; every file is closed and the
// printer page sent first. When the program cannot be started, error 53 is raised at the step
// in force (and the program ends should the error come back).
[[noreturn]] void HandOver(std::string_view program);

// How a program goes back to the one it was started from.
struct ReturnRules {
  // The step in force as the way back starts.
  int step = 0;
  // The wait message shown first, where the row is not 0.
  int wait_row = 0;
  std::string_view wait_text = {};
  // The step of the hand-over itself; 0: `step` stays.
  int hand_over_step = 0;
  // Every file closed and the screen cleared before the hand-over: at `step`, or at the
  // hand-over's step (where a file that cannot be closed shows).
  bool close_files = false;
  bool clear_screen = false;
  bool tidy_at_hand_over = false;
};
// Goes back to `program` as the rules say; when it cannot be started, error 53 is raised at
// the step in force.
[[noreturn]] void ReturnTo(std::string_view program, const ReturnRules& rules);

// The way out of an error trap: `program` is started once (told of `starter`); when it cannot
// be, this program ends with the prompt rather than fail again inside the trap.
[[noreturn]] void HandBackAfterError(std::string_view program,
                                     sup::Starter starter = sup::Starter::kThisProgram);

// A printer that does not answer, is faulty or out of paper, or a page that neither the
// printer nor its spool file took: the report can start again on another destination.
bool IsPrinterFault(const sup::Error& error);
// The page that a printer fault left untaken, on the screen so that nothing of it is lost: a
// heading with what went wrong, then its lines, a key at each full screen and at the end.
// Nothing is shown when no page was left.
void ShowRefusedPage(InputState& in, const sup::Error& error);

// The notice a menu shows once after a printer fault moved its reports to the screen.
std::string PrintStoppedNotice(const sup::Error& error);

// How a program's error screen shows an error that ends the program.
struct ErrorLineRules {
  // The screen cleared, then "ERRORE MOTORE N'" with the code and "IN LINEA N'" with the step
  // as one item; else the code at the cursor and the step at the next print zone.
  bool engine_words = false;
  // The program's own items after the step, on the same line.
  std::function<void()> after_step;
};
// The error line of a trap: code and step (and the program's own items), a line end, then on
// the line below the error's text in Italian, where the support layer names it.
void ShowErrorLine(const sup::Error& error, const ErrorLineRules& rules = {});

// What a trap makes of an error that reaches it.
enum class TrapOutcome {
  kEnd,            // the error line, then the program ends
  kFilesClosed,    // every file closed, then a menu again
  kPrinterFault,   // the page left untaken shown, then the report on another destination
  kConfigMissing,  // no configuration to start on: LeaveWithoutConfig
};
// Where the reports go after a printer fault.
enum class AfterPrinterFault {
  // The next destination of the cycle; a print file that cannot be opened either ends the
  // program as any other error.
  kNextDestination,
  kScreen,
  // Every file closed, then the screen: the print file is chosen anew before a report goes
  // to it.
  kScreenAnew,
};
// How a program's trap differs from the others'.
template <typename Next>
struct TrapRules {
  // False while there is nothing to go back to (no section chosen): every error ends.
  bool resumes = true;
  // A file number that is not open: as any other error (none), or the outcome named.
  std::optional<TrapOutcome> bad_file_number;
  Next after_files_closed{};
  AfterPrinterFault destination = AfterPrinterFault::kNextDestination;
  Next after_printer_fault{};
  // What the program keeps of the change of destination (a notice for its menu).
  std::function<void(const sup::Error&)> on_new_destination;
  // The program this one's own way back ("0") starts: where a missing configuration sends the
  // arbiter when no program of the suite started this one. Every program whose start calls
  // LoadTournamentAndConfig names it (one that cannot be started ends with the prompt).
  std::string_view own_way_back;
  ErrorLineRules line;
};

TrapOutcome OutcomeOf(const sup::Error& error, bool resumes,
                      std::optional<TrapOutcome> bad_file_number);
// After a printer fault: the page left untaken shown, then the destination changed as `after`
// says. False when the next destination cannot be chosen.
bool MoveReports(InputState& in, PrintDestination& destination, std::string_view code,
                 const sup::Error& error, AfterPrinterFault after);
// The error line, then the end with the prompt.
[[noreturn]] void EndAfterError(const sup::Error& error, const ErrorLineRules& rules);

// A program's trap: where the rules let the program go on, the screen it goes on at; else the
// error line and the end. `code` names the tournament's print file.
template <typename Next>
Next HandleError(InputState& in, PrintDestination& destination, std::string_view code,
                 const sup::Error& error, const TrapRules<Next>& rules) {
  switch (OutcomeOf(error, rules.resumes, rules.bad_file_number)) {
    case TrapOutcome::kFilesClosed: sup::CloseAllFiles(); return rules.after_files_closed;
    case TrapOutcome::kPrinterFault:
      if (!MoveReports(in, destination, code, error, rules.destination)) break;
      if (rules.on_new_destination) rules.on_new_destination(error);
      return rules.after_printer_fault;
    case TrapOutcome::kConfigMissing: LeaveWithoutConfig(in, code, rules.own_way_back);
    case TrapOutcome::kEnd: break;
  }
  EndAfterError(error, rules.line);
}
// The same for a program of the tournament: its input, its destination and its code.
template <typename Next>
Next HandleError(TournamentFrame& frame, const sup::Error& error, const TrapRules<Next>& rules) {
  return HandleError(frame.in, frame.destination, frame.code, error, rules);
}

// A program's whole run: the handler installed, then `start` (which returns the first screen),
// then the screen loop. An error of the start goes to the trap as any other.
template <typename State, typename Start, typename Dispatch, typename Trap>
[[noreturn]] void RunProgram(State& state, Start start, Dispatch dispatch, Trap trap) {
  sup::InstallHandler(true);
  decltype(start(state)) next{};
  try {
    next = start(state);
  } catch (const sup::Error& error) {
    next = TrapError(state, error, trap);
  } catch (const std::exception& fault) {
    next = TrapError(state, sup::ErrorOf(fault), trap);
  }
  RunScreens(state, next, dispatch, trap);
}

}  // namespace common
